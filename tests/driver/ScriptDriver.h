// The headless bout driver both programs share: it runs a whole program object on the fake
// platform and plays a bout script. qor2_script and tarko2_script are this driver with the few
// things their programs differ in (see ScriptProgram below and the head of each driver's file).
//
//   <driver> [--data DIR] [--os NAME] [--audio] [script-file]      (standard input without a file)
//
// Options: --data DIR copies DIR, its files and folders, into the data folder before the start-up
// (a file of DIR replaces a built-in sound of the same name);
// --os NAME names the system ("Win98" reaches the boards as COM ports; "report" is then not used).
// With --audio, or with SDL_AUDIODRIVER=disk in the environment, the sounds play through the real
// sound bank on SDL's audio output, and the program's clock follows the output's clock, so that
// each sound lands in the output at its moment (within one device buffer, about 11 ms): with
// SDL_AUDIODRIVER=disk the output is the file SDL_DISKAUDIOFILE (SDL's default "sdlaudio.raw"),
// raw signed 16-bit stereo at 48 kHz. The program's clock then runs no faster than real time.
// Otherwise the sounds go to a recording fake and the script runs as fast as it can.
//
// The program starts in a fresh temporary program folder (no settings files but those of --data)
// whose data/sounds holds the built-in sounds, and runs its real start-up and bout loop. The script is read one
// command per line; "#" starts a comment. Besides its program's own commands (the weapon or game
// and the parameter names), every driver takes:
//
//   report N                   sample pairs per box report (2 by default)
//   samples LL RR COUNT        COUNT sample pairs, left byte LL and right byte RR in hex, delivered
//                              through the scoring box, half a millisecond each; afterwards the box
//                              keeps reporting the last pair, as a real box reports the lines' state
//   key NAME                   presses a key (ENTER, SPACE, ESCAPE, BACK, F1..F12, A..Z, 0..9, LEFT,
//                              RIGHT, UP, DOWN, HOME, END, PRIOR and NEXT for Page Up and Page
//                              Down, OEM_2 for "/", OEM_COMMA, OEM_PERIOD,
//                              VOLUME_DOWN, VOLUME_UP) and polls until it has been acted on
//   wait MS                    lets MS milliseconds pass with the box reporting
//   hold MS                    lets MS milliseconds pass at the pace of the wall clock, so that
//                              network clients outside can connect and talk to the scoreboard
//   await NAME VALUE MS        like hold, until the printed NAME (below) reads VALUE; fails when
//                              it does not within MS milliseconds
//   datadump on|off            ticks or clears "Write Out Replay Data"
//   csv                        writes the event log's CSV file now, as Reset All does first
//   log                        prints the number of events in the log: log <events>
//   replay enter               presses R: replay opens while the clock is halted
//   replay key NAME            presses a key in replay (as key NAME)
//   replay click BUTTON        clicks a button of the replay bar (cmdFrameAdv, cmdPlay, cmd16X, ...)
//   replay pad ELEMENT         presses a game-pad element (1 to 56) as the game pad does in replay
//   replay leave               presses R again: replay ends and the live bout comes back
//   pad BUTTON down|up         presses or releases button 1 to 32 of the game pad (one pad is
//                              attached from the start)
//   sound-dialog               the scoreboard's sound button (opens the sound dialog while the
//                              clock is halted)
//   sound-choose SLOT NAME     picks NAME (a WAV file of the sounds folder) in a slot's list (the
//                              slots are the program's: 0 to 12 in qor2, 0 to 11 in Tarko2)
//   sound-volume N             types N as the dialog's default volume
//   sound-save                 the dialog's save button; prints "<sounds file> saved" or
//                              "<sounds file> not saved" (the program's sounds file)
//   sound-done                 the dialog's "Done"
//   sounds                     prints the sound settings in effect: sounds volume <the scoreboard's
//                              volume slider> levels <the level last set on each slot> automute
//                              <0|1> files <each slot's file>
//   click CONTROL [INDEX]      clicks the named control of whichever form shows it (a shown
//                              dialog's before the scoreboard's; FORM.CONTROL names the form), once
//                              it is shown (10 s at the most): a button or label is clicked, a check
//                              box toggled, an option selected, a list's entry INDEX chosen
//   type CONTROL TEXT          types TEXT (the rest of the line) into the named control of whichever
//                              form shows it, found as for click: the parameters dialog opens with
//                              "click cmdTiming_Config", takes "type cboPeriodLength 120" and closes
//                              with "click cmdDefaultsDone"
//   pick left|right|draw       once the priority dialog is up, picks a side or draws one
//   quit                       quits as the Quit button does
//   layout                     prints the chosen layout: layout <layout> <replay bar> <LayoutWidth>
//                              <LayoutHeight> <window width> <window height>
//   shift down|up              holds or releases the Shift key (the about box's statistics)
//   password TEXT              the answer typed into the next password box (none: cancelled)
//   ftdi DESCRIPTION           attaches an FTDI device that reports DESCRIPTION (the rest of the
//                              line); the next scan finds it
//   unplug N                   pulls out the N-th attached FTDI device (from 1)
//   rescan                     presses "Re-scan" of the sound and repeater dialog
//   lpt 0|1                    unticks or ticks "Use LPT Repeater Port (Hex)"
//   lptport TEXT               types TEXT into the parallel port's address list (this machine has
//                              parallel ports at 378, 278 and 3BC)
//   remote TEXT                the first remote receiver sends TEXT; \r, \n and \xNN stand for
//                              those bytes
//   click FORM CONTROL         clicks a control (FORM: frmQORRemote, frmSoundGamePad,
//                              frmTimeDefaults, board, or any other shown window by its name:
//                              frmAbout cmdDone, frmConfirm cmdQuit, frmQORHelp cmdNextHelp, ...)
//   set FORM CONTROL N         sets a check box's value or a list's entry number
//   text FORM CONTROL TEXT     sets a control's text ("text frmTimeDefaults cboStripNum 12" moves
//                              qor2's network to strip 12's ports)
//   tick FORM CONTROL          runs a window timer's tick (the pairing window's end: tick
//                              frmQORRemote Timer1; the focus return: tick frmQORRemote tmrMainApp)
//   showfile NAME              prints the data folder's file NAME, one output line per line
//   picture CONTROL            prints which image of the scoreboard (imgTarko, imgFoil, ...) the
//                              scoreboard's CONTROL shows the picture of: picture CONTROL <image>
//                              (- for none), as the game button shows a replayed record's game
//   com N KIND                 puts a serial device behind COM N (1 to 64), found by the next
//                              scan on the COM path: io8 answers the ping with "Q" at 115200 baud,
//                              ior4 with "R" at 9600 baud, silent never answers (a receiver)
//   comsend N TEXT             the device behind COM N sends TEXT (escapes as for remote)
//
// A key pressed while a dialog has the keyboard also reaches that dialog as a window key event
// (the confirm dialog's X, N, G and any other key).
//
// Set-up lines, before any other command, take effect before the start-up:
//   screen W H                 the primary screen's size in pixels (1920 1080 by default)
//   workarea X Y W H           the desktop work area (the whole screen by default)
//   stored TEXT                "RezDefault.qor" holds TEXT (the stored layout choice)
//   manual BUTTON [default]    Shift is held at start-up and the manual layout dialog's BUTTON is
//                              clicked (Command1 is "Automatic"), with "Use this choice as the
//                              Default selection." ticked when "default" follows
//   exists FILE                the launcher finds FILE (a bare name: in the program folder)
//
// Until the first samples command the box reports 04 10 (both foils at rest, in Tarko2 both
// weapons at rest); "report" must come first when it is used. At the end of the script the
// program quits. Every change is printed as one line, in the order it happens:
//   <SampleClock> <name> <value>
// for the light flags LeftValidLit, RightValidLit, LeftOffTargetLit, RightOffTargetLit,
// LeftBlockingLit and RightBlockingLit (and the program's own, see its driver), the four flick
// indicator captions, the two scores, the clock as shown (minutes, colon and seconds joined),
// ClockHalted, Weapon, CardLeft, CardRight, NumPeriods, CurrentPeriod, SoundGamePadOpen, each of
// the program's slots' file (SoundFile(<slot>) <name>), and for every call out of the engine:
// sound <slot>, stop <slot>, packet <type> <cue>, event <index>, replay <kind> (packet and replay
// only for a program with the network links). Booleans print as 0 and 1.
// The bout prints Priority, InPriorityTime, BoutOver, TeamBout, the scoreboard window's caption
// (Caption) and the seconds left of a counting rest dialog (Rest).
// The screens' windows print as: help <page shown or ->, about 0|1, diagnostics 0|1, lines <the
// diagnostics view's lit lines, comma-separated, or ->, confirm <the confirm dialog's type while it
// is shown, or ->; the launcher's calls as start <program> and powerOff; a program that ends by
// itself (a confirmed quit or switch) prints "ended".
//
// Replay prints "replay on", then "replay shows <entry> lights <LV><LO><RO><RV> halted <0|1>" for
// every record it paints (followed by the captions it changed), and "replay off" once the live
// scoreboard is painted back (the captions that come back are printed before it). A CSV file
// written prints "csv written <file name>" and then its lines, each as "csv| <line>"; one that
// cannot be written prints "csv failed <message>".
// The peripherals print: the scan's captions lblNumUSBRepeaters, lblRepeaterInfo, lblNumRemotes,
// lblRemoteInfo and the remote dialog's lblRemoteCode, GetCodeEnabled, chkOnlyThisRemote,
// chkNetRemote, NetRemoteAllowed, and USBRemotes, LptPort when they change;
//   lpt <address> <byte>       every byte written to a parallel port (hex)
//   usb <n> <bytes>            every write to the n-th attached FTDI device: "TEXT" when it is
//                              printable, else the bytes in hex
//   com <n> <baud> <bytes>     every write to the device behind COM n, written as usb's
//   remotekey <vk>             every key a remote receiver injects
//   file NAME: LINE            the lines of showfile
//   picture CONTROL IMAGE      the answer of picture
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor {

class BoutControl;
class Links;
class Peripherals;
class ProgramCore;
class Screens;
struct Roles;

namespace platform {
struct Platform;
}

namespace script {

// The printed names and their values now, in the order they print.
using Printed = std::vector<std::pair<std::string, std::string>>;

// The names some programs print and others do not.
struct OwnPrints {
    // LeftFaultLit and RightFaultLit, after the off-target lights.
    bool faultLights = false;
    // ScoringDisarmed, after the blocking lights.
    bool scoringDisarmed = false;
    // TeamMode, before TeamBout.
    bool teamMode = false;
    // The calls to the network and the video-replay link (packet, replay); a program without
    // them has nowhere to send them.
    bool networkCalls = true;
};

// One program as the driver sees it: its subsystems, reached alike in both programs, and what
// the driver does differently for it.
class ScriptProgram {
public:
    virtual ~ScriptProgram() = default;

    virtual ProgramCore& main() = 0;
    virtual BoutControl& bout() = 0;
    virtual Screens& screens() = 0;
    virtual Peripherals& devices() = 0;
    virtual Links& links() = 0;
    virtual Roles& roles() = 0;
    // Quits as the Quit button does; a running clock that refuses it ends the program all the same.
    virtual void quit() = 0;

    // The command that sets the weapon or game as its button does ("weapon", "game"), and the
    // code each of its names stands for.
    virtual std::string choiceCommand() const = 0;
    virtual const std::map<std::string, int>& choices() const = 0;
    // The settings dialog's combo box of each parameter name of the param command.
    virtual const std::map<std::string, const char*>& parameterCombos() const = 0;
    // The number of sound slots, and the sounds file the sound dialog saves.
    virtual int soundSlots() const = 0;
    virtual std::string soundsFile() const = 0;
    virtual OwnPrints ownPrints() const { return {}; }
    // A control name that no form has fails the script (a mistake in the code); when false, the
    // program's own policy holds: the name is reported once on standard error and the script goes on.
    virtual bool strictControls() const { return true; }
    // The program's own printed values, after all the shared ones (qor2's network).
    virtual void ownValues(Printed&) {}
};

// A program object that has the accessors every program object has.
template <class Program>
class ScriptProgramOf : public ScriptProgram {
public:
    explicit ScriptProgramOf(platform::Platform& platform) : program_(platform) {}

    ProgramCore& main() override { return program_.main(); }
    BoutControl& bout() override { return program_.bout(); }
    Screens& screens() override { return program_.screens(); }
    Peripherals& devices() override { return program_.devices(); }
    Links& links() override { return program_.links(); }
    Roles& roles() override { return program_.roles(); }
    void quit() override { program_.quit(); }

protected:
    Program program_;
};

using MakeProgram = std::function<std::unique_ptr<ScriptProgram>(platform::Platform&)>;

// The whole driver: reads the options and the script, builds the program with `make` on the fake
// platform and plays the script. The process's exit code: 0, 1 when the script failed, 2 when it
// could not be read.
int runScript(int argc, char** argv, const MakeProgram& make);

}  // namespace script
}  // namespace qor
