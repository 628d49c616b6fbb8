// The options of the main window that scripts read while they run: set by
// the shell (or the console runner) at any time, read by script threads.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace dravnik::core {

class EngineOptions {
public:
    std::atomic<int> readErrorPolicy{0};                 // on a failed read of a character value: 1 stop, 2 pause, 4 inform
    std::atomic<bool> logColourErrors{true};            // "Error determining color"
    std::atomic<bool> logFileErrors{true};              // "File operation errors"
    std::atomic<bool> showScriptProcessing{true};       // the current line follows the script
    std::atomic<bool> showTimerVariable{true};          // the "timer" row
    std::atomic<bool> showRemainingWait{false};
    std::atomic<bool> stopOnUnknownCommand{true};       // pause with message 478
    std::atomic<bool> pauseOnClientClose{false};        // messages 476, 477
    std::atomic<bool> moveMouseBack{true};
    std::atomic<bool> moveMouseBeforeClick{false};
    std::atomic<bool> useNewClickMethod{false};
    std::atomic<bool> showAllWindows{false};
    std::atomic<int> screenshotQuality{75};             // JPEG quality of screenshots and printscreen, 1 to 100
    std::atomic<int> sendExDelay{0};
    std::atomic<int> mouseClickDelay{10};
    std::atomic<int> clientVersion{1};

    std::string EmptyLinePause() const;
    void SetEmptyLinePause(std::string text);
    // The line-delay field of the main window (load_script restarts with it).
    std::string LineDelayField() const;
    void SetLineDelayField(std::string text);
    // The keyboard layout say types with, 8 hexadecimal digits (the national
    // layout read at start-up; the macro panel can change it).
    std::string SayLayout() const;
    void SetSayLayout(std::string name);
    // The wait texts of drag: after lifting an item and after entering its
    // amount (the format of wait).
    std::string DragLiftDelay() const;
    void SetDragLiftDelay(std::string text);
    std::string DragAmountDelay() const;
    void SetDragAmountDelay(std::string text);

private:
    mutable std::mutex mutex_;
    std::string emptyLinePause_ = "0";
    std::string lineDelayField_ = "100";
    std::string sayLayout_ = "00000409";
    std::string dragLiftDelay_ = "500";
    std::string dragAmountDelay_ = "500";
};

}  // namespace dravnik::core
