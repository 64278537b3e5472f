// The status line of a long headless run or autoplay on a terminal: the scene, the game time,
// the clients judged and the speed, on stderr at the foot of the log, drawn again a few times
// a second and taken away when the run ends. Nothing shows for a run that is over within a few
// seconds, nor when stderr is not a terminal; stdout never sees it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

class ProgressLine {
  public:
    struct Reading {
        std::string scene;
        double gameSeconds = 0;
        std::optional<int> clients;  // judged so far, where the run judges clients
        int clientsWanted = 0;       // the autoplay's goal; 0 for a run without one
    };
    // A run this long (real seconds) before the line shows, and how often it is drawn again.
    static constexpr double kShowAfterSeconds = 2;
    static constexpr double kRedrawSeconds = 0.25;

    // The line the game draws: on the log's console when stderr is a terminal, else nowhere;
    // `now` as below, the machine's steady clock unless a test gives its own.
    static ProgressLine ForStderr(std::function<double()> now = {});
    // `draw` gets each new text, and an empty one to take the line away; `now` is a clock in
    // seconds that never goes back.
    ProgressLine(std::function<void(const std::string&)> draw, std::function<double()> now);
    ~ProgressLine();
    ProgressLine(ProgressLine&&) = default;
    ProgressLine& operator=(ProgressLine&&) = delete;

    // Called after every frame; `read` is asked only when the line is due to be drawn again.
    void Update(const std::function<Reading()>& read);
    // Takes the line away (before the run's summary is printed).
    void Finish();

    static std::string Text(const Reading& r, double realSeconds);

  private:
    std::function<void(const std::string&)> draw_;
    std::function<double()> now_;
    double startedAt_ = 0;
    std::optional<double> drawnAt_;
};

}  // namespace app
