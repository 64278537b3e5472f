/*
 * Empties the three static manager handles, so none carries over from an earlier run.
 */
#include "menus/RunState.h"

#include "menus/MainMenuManager.h"
#include "menus/UI_CusomizationManager.h"
#include "menus/UI_OptionsPanel.h"

namespace menus {

void ResetRunState() {
    MainMenuManager::instance.reset();
    UI_CusomizationManager::Instance.reset();
    UI_OptionsPanel::Instance.reset();
}

}  // namespace menus
