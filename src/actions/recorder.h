// The input journal (`TRecorder`): records the desktop's keyboard and mouse
// input and replays it later with the recorded timing, faster or slower,
// once, several times or until stopped. It also replays key strings built
// from text such as ^a{Enter}. There is one per process, shared by the main
// menu, the global hotkeys, the macro panel and the macro statements.
//
// The platform's journal service captures the input on a thread of its own
// and hands events over as synthesized input; the replay runs on a player
// thread of the recorder. Every operation may be called from any thread.
//
// Typical use by the user interface:
//   recorder.SetListener(...)          // state changes, to refresh buttons
//   recorder.RecordAnew()              // menu "Record"
//   recorder.Stop()                    // menu "Stop"
//   recorder.Replay(panelRepeat)       // menu "Play"; returns at once
//   recorder.SetSpeed(sliderSpeed)     // macro panel
//   recorder.LoadMacroFile(path) / recorder.SaveMacroFile(path)
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "actions/macro_file.h"
#include "actions/replay_schedule.h"
#include "platform/platform.h"

namespace dravnik::actions {

enum class RecorderState : std::uint8_t { Ready = 0, Recording = 1, Playing = 2 };

// How a replay ended.
enum class ReplayEnd {
    Running,    // it has not ended (or, for the listener, no replay ended)
    Finished,   // its last pass is done
    Stopped,    // Stop() ended it
    Cancelled,  // the system cancelled it: the user's Ctrl+Esc or Ctrl+Alt+Del, or it refused the input
};

struct RecorderResult {
    std::string error;         // empty on success, else the text to show
    std::uint64_t replay = 0;  // Play: the replay started, for WaitReplay
    bool Ok() const { return error.empty(); }
};

// The texts the failures are shown with.
inline constexpr char kNotReadyToRecord[] = "Recorder: NotReady to record.";
inline constexpr char kHookNotCreated[] = "JournalHook cannot be created: ";
inline constexpr char kNotReadyToPlay[] = "Recorder: Not ready to play.";
inline constexpr char kNothingToPlay[] = "Recorder: Nothing to play";
inline constexpr char kPlaybackHookNotCreated[] = "Playback hook cannot be created";

class TRecorder final : private platform::JournalSink {
public:
    static constexpr std::int32_t kDefaultSpeed = 100;

    // Called after every change of state, on the thread that caused it: the
    // caller's, the capture thread's (Ctrl+Break ends a recording) or the
    // player's (a replay ends). `end` says how a replay ended when the state
    // went from Playing to Ready, Running otherwise. The listener must not
    // call the recorder: it posts to its own thread instead.
    using Listener = std::function<void(RecorderState state, ReplayEnd end)>;

    explicit TRecorder(platform::Platform& platform);
    ~TRecorder() override;
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

    void SetListener(Listener listener);
    RecorderState State() const;

    // ---- the operations

    // Records from now on. Without append the journal is emptied first; with
    // append new events continue the time line of the ones there.
    RecorderResult StartRecording(bool append);
    // Replays the journal from its first event; returns at once.
    RecorderResult Play();
    // Ends recording or replay; the events recorded so far stay.
    void Stop();
    // Replay speed in percent of the recorded time (50 is twice as fast);
    // 0 is ignored.
    void SetSpeed(std::int32_t percent);
    std::int32_t Speed() const { return speed_.load(); }
    // Replays of the next Play(): 777 replays until stopped, 0 or less once.
    void SetRepeat(std::int32_t count);
    std::int32_t Repeat() const;
    // Replaces the journal by the events of a key string (stopping first);
    // kKeyStringOk, or kKeyStringBadName with the events before the bad name.
    int BuildFromKeyString(std::string_view keys);
    // Stops, then writes the journal as a macro file. False when the file
    // cannot be written.
    bool SaveMacroFile(std::string_view path);
    // Empties the journal, sets the speed to 100, stops and reads the file;
    // on a failure the events before the bad line stay. The caller shows
    // "Error" for anything but Ok.
    MacroReadResult LoadMacroFile(std::string_view path);

    // ---- what the menu items do

    // "Record": an empty journal, speed 100, then recording.
    RecorderResult RecordAnew();
    // "Play": stop, take the repeat count, play.
    RecorderResult Replay(std::int32_t repeat);

    // Waits up to ms milliseconds (real time) for a replay to end; Running
    // while it still plays. A replay that a newer one followed has ended.
    ReplayEnd WaitReplay(std::uint64_t replay, std::uint32_t ms);

    std::vector<platform::JournalEvent> Events() const;
    std::size_t EventCount() const;

private:
    // JournalSink, on the capture thread.
    void OnInput(const platform::JournalEvent& event) override;
    void OnCancel() override;

    // With control_ held.
    RecorderResult StartRecordingLocked(bool append);
    RecorderResult PlayLocked();
    void StopLocked();
    void JoinPlayer();

    void PlayerLoop(std::uint64_t replay);
    void Notify(RecorderState state, ReplayEnd end);
    platform::JournalService& Journal() { return platform_.journal ? *platform_.journal : noJournal_; }

    platform::Platform& platform_;
    platform::JournalService noJournal_;

    // One operation at a time; the capture and player threads never take it.
    std::mutex control_;
    // State, journal and replay bookkeeping.
    mutable std::mutex mutex_;
    std::condition_variable replayEnded_;
    RecorderState state_ = RecorderState::Ready;
    std::vector<platform::JournalEvent> journal_;
    std::uint32_t start_ = 0;  // tick the recorded times count from
    std::int32_t repeat_ = 1;
    std::uint64_t replay_ = 0;  // the latest replay started
    ReplayEnd end_ = ReplayEnd::Finished;
    std::optional<ReplaySchedule> schedule_;  // the player's own while it runs
    Listener listener_;

    std::atomic<std::int32_t> speed_{kDefaultSpeed};
    std::atomic<bool> stopReplay_{false};
    std::atomic<bool> cancelReplay_{false};
    std::thread player_;
};

}  // namespace dravnik::actions
