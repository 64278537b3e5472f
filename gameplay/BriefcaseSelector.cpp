/*
 * Adds the briefcase index and its list, five slots long by default, to the base bindings.
 */
#include "gameplay/BriefcaseSelector.h"

namespace gameplay {

void BriefcaseSelector::RegisterBindings(engine::BindingBuilder<BriefcaseSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Briefcase", &BriefcaseSelector::Briefcase);
    b.Field("Briefcases", &BriefcaseSelector::Briefcases);
}

}  // namespace gameplay
