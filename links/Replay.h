// Instant replay: the scoreboard itself becomes the replay screen. While the bout clock is halted
// the operator opens replay; the replay bar docks over the bottom of the scoreboard and the
// scoreboard shows one record of the event log at a time. The operator steps, jumps to halts and
// to a mark, and plays the log at eight speeds from 1/16 to 16 times real time, with an option
// for what playing does at records where the clock was halted. On exit the live scoreboard comes
// back as it was.
//
// RunReplay owns a nested polling loop: each turn processes window events (the bar's clicks run
// there), polls the scoring box without analysing samples and polls the inputs, whose keys come
// back through ReplayKey. Replay sends nothing to network clients or the video-replay link and
// registers no touch.
#pragma once

#include "links/EventDisplay.h"
#include "links/EventLog.h"
#include "platform/Platform.h"

#include <functional>

namespace qor {

// The scoring box's poll of one replay turn: the box is read and its state kept, nothing analysed.
class BoxPoll {
public:
    virtual ~BoxPoll() = default;
    virtual void PollInterface() = 0;
};

// The key poll of one turn; a finished key or chord comes back through ReplayKey while replay runs.
class InputPoll {
public:
    virtual ~InputPoll() = default;
    virtual void PollInputs() = 0;
    virtual void FlushKeyStates() = 0;
    // A synthetic key-down, read by a later poll like a typed key.
    virtual void SendKey(int vk) = 0;
};

// What replay reads and changes of the program around it.
class ReplayHost {
public:
    virtual ~ReplayHost() = default;
    virtual int32_t GetMilliseconds() = 0;
    virtual bool scoreboardActive() = 0;
    virtual bool clockHalted() = 0;
    virtual bool selfStart() = 0;
    // A game-pad element (1 to 56) is held.
    virtual bool padElementHeld(int element) = 0;
    // Replay mode on (keys go to the replay table, the scoreboard takes no command) or off.
    virtual void setReplayActive(bool on) = 0;
    virtual void ToggleHelp(int page) = 0;
    // The focus-return timer, which makes the scoreboard active again when it fires.
    virtual void StartFocusReturn() = 0;
    // Replay has ended and the live scoreboard is painted back: the scoreboard gets its commands
    // back (here after the focus-return timer's interval).
    virtual void resumeLive() { StartFocusReturn(); }
    // Whether the acknowledgement blink of self-start blinks in the weapon (game) in use, by the
    // program's rule; after replay it comes back where it does.
    virtual bool ackBlinks() = 0;
    // The scoreboard's hidden button takes the focus.
    virtual void parkBoardFocus() = 0;
    virtual ui::Form* scoreboard() = 0;
    virtual ui::Form* replayBar() = 0;
    // Shows the bar over the bottom of the scoreboard (its activation: placed, paused, focus parked).
    virtual void showReplayBar() = 0;
    // The program has ended: the loop returns at once.
    virtual bool ended() = 0;
};

class ReplayEngine {
public:
    ReplayEngine(EventLogBase& log, BoardPainter& display, ReplayHost& host, BoxPoll& box, InputPoll& input,
                 platform::Pump& pump);

    // The replay variables. The bar's handlers and the replay keys write them; the loop reads
    // them every turn.
    int32_t ReplayIndex = 0;
    bool ReplayPlaying = false;
    float ReplaySpeed = 1.0f;
    float ReplayLastSpeed = 0.5f;
    int32_t ReplayMarkSamples = 0;
    int32_t ReplayMarkIndex = 1;
    bool ReplayExit = false;

    // Replay mode, until it is left; does nothing unless the scoreboard is active and the clock halted.
    void RunReplay();
    // A finished key or chord while replay runs (the Backspace modifier is not used).
    void ReplayKey(int vk, bool backspace);
    // A game-pad element pressed while replay runs: it injects keys, or leaves replay.
    void ReplayPadButton(int element);
    void SetReplayMark();
    void NextHaltEvent();
    void PrevHaltEvent();

    // What the bar's buttons do (the keys do the same).
    void playRealTime();
    void playChosenSpeed();
    void pause();
    // Chooses a speed: 0.0625 to 16 except 1, with its caption on the bar's speed button.
    void chooseSpeed(float speed);

    bool active() const { return active_; }
    // The last event of the log (0 when it is empty).
    int32_t lastEvent() const { return log_.EventIndex - 1; }
    // Called with the entry after each record painted (the bout driver prints what replay shows).
    std::function<void(int32_t entry)> onPaint;
    // When the next record is due while playing, on the GetMilliseconds clock.
    float dueTime() const { return due_; }

private:
    void turn();
    void paintAt(int32_t entry);
    void clampIndex();
    void writeLabels();
    void setPausedButtons();
    void setPlayingButtons(bool chosenSpeed);
    void cycleHaltOption(bool down);
    // Is the record at `i` the last halted one before the clock starts again?
    bool haltEnds(int32_t i) const;
    ui::Control& bar(const char* name);
    ui::Control& board(const char* name);

    EventLogBase& log_;
    BoardPainter& display_;
    ReplayHost& host_;
    BoxPoll& box_;
    InputPoll& input_;
    platform::Pump& pump_;

    bool active_ = false;
    int32_t lastPainted_ = -1;
    int32_t paintedSamples_ = 0;
    int32_t haltReference_ = 0;
    float due_ = 0;
};

}  // namespace qor
