// The colour palettes our clients are dressed from: skin, eyes and face tattoos, and every
// family of worn item (hats A and B, hair A to F, jackets, hoods, shirts and sweaters, trousers,
// shoes A to C, glasses A to E). A character template picks one of the wardrobes below; each
// item on it names its family, and the game colours it from the matching list.
#pragma once

#include "gameplay/ClientPalettes.h"

namespace gameplay {
class AI_Info;
}

namespace content {

using ClientPalettes = gameplay::ClientPalettes;

// Everyday street clothes: most of the people in the queue.
const ClientPalettes& StreetWardrobePalettes();
// Suits, silk and polished leather: the better-off clients and the special guest.
const ClientPalettes& FormalWardrobePalettes();

// Copies every palette onto the client.
void ApplyPalettes(gameplay::AI_Info& ai, const ClientPalettes& p);

}  // namespace content
