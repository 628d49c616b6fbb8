#include "actions/recorder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <new>

#include "actions/key_string.h"
#include "platform/messages.h"

namespace dravnik::actions {

namespace {

using platform::JournalEvent;
namespace wm = platform::wm;

// The player looks at its stop and cancel flags at least this often while
// it waits for an event.
constexpr std::uint32_t kPollMs = 10;

// Keys and mouse buttons a replay pressed and has not released. Synthesized
// input stays pressed until something releases it, so a replay that ends
// early (stopped, cancelled, or a recording cut by Ctrl+Break after Ctrl
// went down) releases them itself.
class HeldInput {
public:
    void Track(const JournalEvent& e) {
        switch (e.message) {
            case wm::kKeyDown:
            case wm::kSysKeyDown:
                keys_[e.paramL & 0xFF] = e;
                break;
            case wm::kKeyUp:
            case wm::kSysKeyUp:
                keys_[e.paramL & 0xFF].reset();
                break;
            case wm::kLButtonDown: case wm::kLButtonDblClk: buttons_[0] = e; break;
            case wm::kRButtonDown: case wm::kRButtonDblClk: buttons_[1] = e; break;
            case wm::kMButtonDown: case wm::kMButtonDblClk: buttons_[2] = e; break;
            case wm::kLButtonUp: buttons_[0].reset(); break;
            case wm::kRButtonUp: buttons_[1].reset(); break;
            case wm::kMButtonUp: buttons_[2].reset(); break;
            default: break;
        }
    }

    void Release(platform::JournalService& journal) {
        for (auto& key : keys_) {
            if (!key) continue;
            JournalEvent up = *key;
            up.message = wm::kKeyUp;
            journal.Inject(up);
            key.reset();
        }
        constexpr std::uint32_t kUp[] = {wm::kLButtonUp, wm::kRButtonUp, wm::kMButtonUp};
        for (std::size_t b = 0; b < buttons_.size(); ++b) {
            if (!buttons_[b]) continue;
            JournalEvent up = *buttons_[b];
            up.message = kUp[b];
            journal.Inject(up);
            buttons_[b].reset();
        }
    }

private:
    std::array<std::optional<JournalEvent>, 256> keys_{};
    std::array<std::optional<JournalEvent>, 3> buttons_{};
};

}  // namespace

TRecorder::TRecorder(platform::Platform& platform) : platform_(platform) {}

TRecorder::~TRecorder() {
    {
        std::lock_guard lock(mutex_);
        listener_ = nullptr;
    }
    std::lock_guard control(control_);
    StopLocked();
}

void TRecorder::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

RecorderState TRecorder::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void TRecorder::Notify(RecorderState state, ReplayEnd end) {
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener(state, end);
}

// ---------------------------------------------------------------- recording

RecorderResult TRecorder::StartRecording(bool append) {
    std::lock_guard control(control_);
    return StartRecordingLocked(append);
}

RecorderResult TRecorder::StartRecordingLocked(bool append) {
    {
        std::lock_guard lock(mutex_);
        if (state_ != RecorderState::Ready) return {kNotReadyToRecord};
    }
    JoinPlayer();
    const std::uint32_t now = platform_.time->Ticks();
    {
        std::lock_guard lock(mutex_);
        if (!append) journal_.clear();
        // Appending continues the old time line: the new events count from
        // as far back as the last old one lies.
        start_ = append && !journal_.empty() ? now - journal_.back().time : now;
        state_ = RecorderState::Recording;
    }
    std::string error;
    if (!Journal().StartCapture(*this, platform::CaptureKind::Record, error)) {
        std::lock_guard lock(mutex_);
        state_ = RecorderState::Ready;
        return {kHookNotCreated + error};
    }
    Notify(RecorderState::Recording, ReplayEnd::Running);
    return {};
}

void TRecorder::OnInput(const JournalEvent& event) {
    bool ended = false;
    {
        std::lock_guard lock(mutex_);
        if (state_ != RecorderState::Recording) return;
        JournalEvent e = event;
        // Input the system stamped just before recording began would come out
        // some 49 days late; it belongs at the start.
        const auto since = static_cast<std::int32_t>(event.time - start_);
        e.time = since < 0 ? 0 : static_cast<std::uint32_t>(since);
        // Ctrl+Break ends the recording and is kept as its last event.
        ended = wm::IsKeyboardMessage(e.message) && (e.paramL & 0xFF) == platform::vk::kCancel;
        journal_.push_back(e);
        // A journal must stay loadable once saved, so recording ends where
        // loading would stop.
        ended = ended || journal_.size() >= kMaxJournalEvents;
        if (ended) state_ = RecorderState::Ready;
    }
    if (!ended) return;
    Journal().StopCapture();  // from the capture thread: it ends after this call
    Notify(RecorderState::Ready, ReplayEnd::Running);
}

// ---------------------------------------------------------------- replay

RecorderResult TRecorder::Play() {
    std::lock_guard control(control_);
    return PlayLocked();
}

RecorderResult TRecorder::PlayLocked() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != RecorderState::Ready) return {kNotReadyToPlay};
        if (journal_.empty()) return {kNothingToPlay};
    }
    JoinPlayer();
    std::string error;
    if (!Journal().StartCapture(*this, platform::CaptureKind::WatchCancel, error)) return {kPlaybackHookNotCreated};
    std::uint64_t replay = 0;
    {
        std::lock_guard lock(mutex_);
        replay = ++replay_;
        end_ = ReplayEnd::Running;
        stopReplay_ = false;
        cancelReplay_ = false;
        schedule_.emplace(journal_, repeat_);
        schedule_->Begin(platform_.time->Ticks());
        state_ = RecorderState::Playing;
    }
    // Told before the player starts, so a short replay cannot report its end first.
    Notify(RecorderState::Playing, ReplayEnd::Running);
    player_ = std::thread(&TRecorder::PlayerLoop, this, replay);
    RecorderResult result;
    result.replay = replay;
    return result;
}

void TRecorder::PlayerLoop(std::uint64_t replay) {
    platform::TimeService& time = *platform_.time;
    platform::JournalService& journal = Journal();
    // Nobody else touches the schedule or the journal while the state is
    // Playing: everything that would stops the replay and joins this thread.
    ReplaySchedule& schedule = *schedule_;
    HeldInput held;
    ReplayEnd end = ReplayEnd::Finished;
    while (!schedule.Done()) {
        if (stopReplay_.load()) {
            end = ReplayEnd::Stopped;
            break;
        }
        if (cancelReplay_.load()) {
            end = ReplayEnd::Cancelled;
            break;
        }
        const std::uint32_t wait = schedule.Wait(time.Ticks());
        if (wait > 0) {
            time.Sleep(std::min(wait, kPollMs));
            continue;
        }
        const JournalEvent& e = schedule.Current();
        // Refused input is what the system does while Ctrl+Alt+Del is up:
        // the journal of old was cancelled then as well.
        if (!journal.Inject(e)) {
            end = ReplayEnd::Cancelled;
            break;
        }
        held.Track(e);
        schedule.Consumed(time.Ticks(), speed_.load());
    }
    held.Release(journal);
    // Stop() ends the watch itself; otherwise it ends here, before the state
    // says Ready, so it cannot end a capture started after that.
    if (end != ReplayEnd::Stopped) journal.StopCapture();
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        if (state_ == RecorderState::Playing && replay_ == replay) {
            state_ = RecorderState::Ready;
            end_ = end;
            repeat_ = schedule.RepeatLeft();
            changed = true;
        }
    }
    replayEnded_.notify_all();
    if (changed) Notify(RecorderState::Ready, end);
}

void TRecorder::OnCancel() {
    std::lock_guard lock(mutex_);
    if (state_ == RecorderState::Playing) cancelReplay_ = true;
}

ReplayEnd TRecorder::WaitReplay(std::uint64_t replay, std::uint32_t ms) {
    std::unique_lock lock(mutex_);
    replayEnded_.wait_for(lock, std::chrono::milliseconds(ms),
                          [&] { return replay_ != replay || state_ != RecorderState::Playing; });
    if (replay_ != replay) return ReplayEnd::Finished;
    return state_ == RecorderState::Playing ? ReplayEnd::Running : end_;
}

// ---------------------------------------------------------------- stopping

void TRecorder::Stop() {
    std::lock_guard control(control_);
    StopLocked();
}

void TRecorder::StopLocked() {
    RecorderState was = RecorderState::Ready;
    {
        std::lock_guard lock(mutex_);
        was = state_;
        state_ = RecorderState::Ready;
        if (was == RecorderState::Playing) {
            end_ = ReplayEnd::Stopped;
            stopReplay_ = true;
        }
    }
    replayEnded_.notify_all();
    if (was != RecorderState::Ready) Journal().StopCapture();
    JoinPlayer();
    if (was != RecorderState::Ready)
        Notify(RecorderState::Ready, was == RecorderState::Playing ? ReplayEnd::Stopped : ReplayEnd::Running);
}

void TRecorder::JoinPlayer() {
    if (!player_.joinable()) return;
    // A listener that calls back from the player's own last call: the thread
    // is on its way out and touches nothing after that call.
    if (player_.get_id() == std::this_thread::get_id()) {
        player_.detach();
        return;
    }
    player_.join();
}

// ---------------------------------------------------------------- settings and the journal

void TRecorder::SetSpeed(std::int32_t percent) {
    if (percent != 0) speed_ = percent;
}

void TRecorder::SetRepeat(std::int32_t count) {
    std::lock_guard lock(mutex_);
    repeat_ = count;
}

std::int32_t TRecorder::Repeat() const {
    std::lock_guard lock(mutex_);
    return repeat_;
}

int TRecorder::BuildFromKeyString(std::string_view keys) {
    std::lock_guard control(control_);
    StopLocked();
    std::vector<JournalEvent> events;
    const int result = AppendKeyString(keys, *platform_.input, events);
    std::lock_guard lock(mutex_);
    journal_ = std::move(events);
    return result;
}

bool TRecorder::SaveMacroFile(std::string_view path) {
    std::lock_guard control(control_);
    StopLocked();
    std::string text;
    {
        std::lock_guard lock(mutex_);
        text = WriteMacroText(journal_);
    }
    return platform_.files->WriteAll(path, text, false);
}

MacroReadResult TRecorder::LoadMacroFile(std::string_view path) {
    std::lock_guard control(control_);
    StopLocked();
    {
        std::lock_guard lock(mutex_);
        journal_.clear();
    }
    speed_ = kDefaultSpeed;
    platform::FileService& files = *platform_.files;
    // The file is read whole: one that no recording can fill is refused
    // before it is read, and one that still does not fit in memory (a
    // 32-bit program runs short long before the limit) fails the load
    // instead of the program.
    if (const std::optional<std::uint64_t> size = files.Size(path); size && *size > kMaxMacroFileBytes)
        return {MacroReadStatus::TooLarge, 0};
    std::vector<JournalEvent> events;
    MacroReadResult result;
    try {
        const std::optional<std::string> text = files.ReadAll(path);
        if (!text) return {MacroReadStatus::CannotOpen, 0};
        result = ReadMacroText(*text, events);
    } catch (const std::bad_alloc&) {
        result = {MacroReadStatus::TooLarge, 0};
    }
    std::lock_guard lock(mutex_);
    journal_ = std::move(events);
    return result;
}

RecorderResult TRecorder::RecordAnew() {
    std::lock_guard control(control_);
    StopLocked();
    {
        std::lock_guard lock(mutex_);
        journal_.clear();
    }
    speed_ = kDefaultSpeed;
    return StartRecordingLocked(true);
}

RecorderResult TRecorder::Replay(std::int32_t repeat) {
    std::lock_guard control(control_);
    StopLocked();
    {
        std::lock_guard lock(mutex_);
        repeat_ = repeat;
    }
    return PlayLocked();
}

std::vector<JournalEvent> TRecorder::Events() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

std::size_t TRecorder::EventCount() const {
    std::lock_guard lock(mutex_);
    return journal_.size();
}

}  // namespace dravnik::actions
