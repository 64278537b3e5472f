// Where game code finds the outside advertising services of this run: the mediation and the
// direct ad networks, consent, the store review and the app-state notifier. Empty until the
// platform layer installs its services; callers test a service before using it and skip
// the call when it is missing, as with the managers.
#pragma once

namespace sdk {

class MediationSdk;
class DirectAdsSdk;
class ConsentSdk;
class ReviewSdk;
class AppStateNotifier;

struct AdServices {
    MediationSdk* mediation = nullptr;
    DirectAdsSdk* direct = nullptr;
    ConsentSdk* consent = nullptr;
    ReviewSdk* review = nullptr;
    AppStateNotifier* appState = nullptr;

    bool empty() const { return !mediation && !direct && !consent && !review && !appState; }

    static const AdServices& Current();
    // The services are not owned; whoever installs them uninstalls them before they go.
    static void Install(const AdServices& services);
    static void Uninstall();
};

}  // namespace sdk
