/*
 * Describes, as plain data, how 22 desk tools behave, and joins those rows into one table built on
 * first use. BuildToolModels assigns that table to the guard, then looks up each tool's row to
 * choose the parts of its in-hand model, so the part paths and animation names here shape the
 * objects that get built. A row refers to sound lines and projectiles by the address of a class
 * member, not by a value, so the table can exist before the guard's prefabs are filled in. Bare
 * hands have a model but no row here.
 */
#include "content/Tools.h"

#include <vector>

#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"

namespace content {

namespace {

using gameplay::HitReaction;
using gameplay::PlayerInfo;
using gameplay::SoundController;
using gameplay::ToolKind;
using gameplay::ToolRow;
using Tool = gameplay::StaticVariables::UseableObjectType;

using S = SoundController;

// The tools that tell the guard something about the client.
std::vector<ToolRow> Inspections() {
    // Fields left out of a row keep the defaults of ToolRow, and those given must follow its
    // declaration order. Among the Inspect rows, a non-empty animation gives the model a press
    // animation and a non-empty displayPart gives it a read-out: the metal detector gets the
    // first, the thermometer the second, the scanner neither. The reading's path must stay below
    // the display's, because the model hides the display and the reading has to disappear with it.
    return {
        {.tool = Tool::Scanner,
         .kind = ToolKind::Inspect,
         .revealsHiddenWeapon = true,
         .worksByAim = true,
         .pickLine = &S::scannerPick},
        {.tool = Tool::MetalDetector,
         .kind = ToolKind::Inspect,
         .animation = "Hit",
         .frozenFor = 2.5f,
         .dropsTarget = true,
         .hitReaction = HitReaction::Shrug,
         .pickLine = &S::metalDetectorPick},
        {.tool = Tool::Thermometer,
         .kind = ToolKind::Inspect,
         .frozenFor = 1,
         .revealsHiddenWeapon = true,
         .displayPart = "Body/Display",
         .readingPart = "Body/Display/Reading",
         .pickLine = &S::thermometerPick},
        {.tool = Tool::FullScanner,
         .kind = ToolKind::Scan,
         .worksByAim = true,
         .screenPart = "Frame/Screen",
         .pickLine = &S::scannerPick},
        // What the breathaliser shows is the model's business.
        {.tool = Tool::Breatheliser, .pickLine = &S::thermometerPick},
    };
}

// The tools that send the client on its way.
std::vector<ToolRow> Decisions() {
    // The stamps' animation name becomes a state in the model's controller, built as a 0.6 second
    // press without a hit event, so stamping lands no blow. Only the accept row sets accepts; the
    // reject stamp relies on its default.
    return {
        {.tool = Tool::StampAccept,
         .kind = ToolKind::Stamp,
         .animation = "Hit",
         .frozenFor = 0.5f,
         .dropsTarget = true,
         .accepts = true,
         .clientCaption = "Press Stamp\nTo Accept Client",
         .hitReaction = HitReaction::Shrug,
         .pickLine = &S::acceptStampPick},
        {.tool = Tool::StampReject,
         .kind = ToolKind::Stamp,
         .animation = "Hit",
         .frozenFor = 0.5f,
         .dropsTarget = true,
         .clientCaption = "Press Stamp\nTo Reject Client",
         .hitReaction = HitReaction::Shrug,
         .pickLine = &S::rejectStampPick},
        {.tool = Tool::JetPack,
         .kind = ToolKind::JetPack,
         .frozenFor = 1.5f,
         .pickLine = &S::jetPackPick},
    };
}

// The tools that strike or soak the client at the counter.
std::vector<ToolRow> Blows() {
    // A Swing row's model gets a 0.8 second animation whose hit event fires at 40% of it, 0.8 *
    // 0.4 = 0.32 seconds in. Spray rows name no animation, since their models work through a
    // particle system and a looping sound instead.
    return {
        {.tool = Tool::Hammer,
         .kind = ToolKind::Swing,
         .animation = "Hit",
         .frozenFor = 0.5f,
         .pickLine = &S::hammerPick,
         .hitLine = &S::hammerAction},
        {.tool = Tool::BaseballBat,
         .kind = ToolKind::Swing,
         .animation = "Hit",
         .frozenFor = 0.5f,
         .pickLine = &S::baseballBatPick,
         .hitLine = &S::baseballBatAction},
        {.tool = Tool::BoxingGlove,
         .kind = ToolKind::Swing,
         .animation = "Hit",
         .frozenFor = 0.5f,
         .pickLine = &S::boxingGlovePick,
         .hitLine = &S::boxingGloveAction},
        {.tool = Tool::WaterGun,
         .kind = ToolKind::Spray,
         .frozenFor = 0.5f,
         .solidClient = true,
         .hitReaction = HitReaction::Soaks,
         .pickLine = &S::waterGunPick,
         .hitLine = &S::waterGunAction},
        {.tool = Tool::FlameThrower,
         .kind = ToolKind::Spray,
         .frozenFor = 0.5f,
         .pickLine = &S::flameThrowerPick},
        {.tool = Tool::Shower,
         .kind = ToolKind::Spray,
         .frozenFor = 0.5f,
         .pickLine = &S::waterGunPick},
        {.tool = Tool::SprayCan,
         .kind = ToolKind::Spray,
         .frozenFor = 0.5f,
         .pickLine = &S::waterGunPick},
    };
}

// The tools that send something flying at whatever they are aimed at.
std::vector<ToolRow> Launchers() {
    // Each loadedPart must match a path that BuildLauncher creates: "Loaded" is the group and
    // "Loaded/Round" the mesh inside it. The dog's "Attack" lasts 1.2 seconds, so its bite event
    // comes at 0.48.
    return {
        {.tool = Tool::NailGun,
         .kind = ToolKind::Launch,
         .worksAtAnything = true,
         .projectile = &PlayerInfo::nailPrefab,
         .force = 50,
         .pickLine = &S::gunPick},
        {.tool = Tool::BananaPeel,
         .kind = ToolKind::Launch,
         .worksAtAnything = true,
         .projectile = &PlayerInfo::bananaPrefab,
         .force = 25,
         .reloads = true,  // the peel in the hand is the one thrown
         .pickLine = &S::boxingGlovePick},
        {.tool = Tool::Bazooka,
         .kind = ToolKind::Launch,
         .worksAtAnything = true,
         .projectile = &PlayerInfo::rocketPrefab,
         .force = 50,
         .reloads = true,
         .loadedPart = "Loaded/Round",
         .hitReaction = HitReaction::KnocksDown,
         .pickLine = &S::tattooRemoverPick},
        {.tool = Tool::Crow,
         .kind = ToolKind::Launch,
         .worksAtAnything = true,
         .projectile = &PlayerInfo::crowPrefab,
         .force = 15,
         .reloads = true,
         .loadedPart = "Loaded",
         .hitReaction = HitReaction::KnocksDown,
         .pickLine = &S::tattooRemoverPick},
        // The bite comes from the dog's animation, as a swung tool's blow does.
        {.tool = Tool::BullDog,
         .kind = ToolKind::Animal,
         .animation = "Attack",
         .frozenFor = 2,
         .worksAtAnything = true,
         .animalPart = "Dog",
         .pickLine = &S::tattooRemoverPick},
        // What the camera shows is the model's business.
        {.tool = Tool::Camera, .worksAtAnything = true, .pickLine = &S::tattooRemoverPick},
        {.tool = Tool::EggsTray,
         .kind = ToolKind::Launch,
         .worksAtAnything = true,
         .projectile = &PlayerInfo::eggPrefab,
         .force = 25,
         .pickLine = &S::tattooRemoverPick},
    };
}

// The joined order follows the groups, not the tools' numbers, so a row must be found by its tool
// and not by position.
std::vector<ToolRow> ToolRows() {
    std::vector<ToolRow> rows;
    // The braced list holds its own vectors for the whole loop; its elements are const, so the
    // rows are copied out, not moved.
    for (const auto& group : {Inspections(), Decisions(), Blows(), Launchers()})
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

}  // namespace

const gameplay::ToolTable& Tools() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid between scene loads. The language makes this first initialisation safe against
    // concurrent calls.
    static const gameplay::ToolTable table(ToolRows());
    return table;
}

}  // namespace content
