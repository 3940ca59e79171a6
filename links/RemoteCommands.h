// The network remote's command language.
//
// A message holds one or more commands separated by the byte 1, compared exactly (letter case
// included). One connection at a time holds control, the one whose "RemoteAuth" was answered
// "Okay"; every other command is obeyed only from it, and only while the operator allows the
// network remote. Most commands stand for a key of the scoreboard and are pressed as one; a few
// act directly. A "Move" field that does not read as a whole number counts as 0; a "Volume" or
// "SetClock" whose argument is too short or not a number does nothing. Every command of a message
// is obeyed (a message holds at most 1 KiB).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

namespace qor {

namespace platform {
struct Launcher;
}

class NetServer;

// What the network remote does to the program.
struct RemoteActions {
    virtual ~RemoteActions() = default;
    // A key-down of this virtual key, as typed (the key poller acts on it later).
    virtual void pressKey(int vk) = 0;
    // The weapon change landing on this weapon (0 foil, 1 epee, 2 sabre) with all its effects;
    // nothing while the scoreboard takes no commands.
    virtual void selectWeapon(int weapon) = 0;
    virtual void toggleAutoEpee() = 0;
    virtual void toggleAutoWeapon() = 0;
    virtual void toggleAutoMute() = 0;
    // "SetTeam": while the clock is halted switches team mode; the focus goes to cmdNothing.
    virtual void setTeam() = 0;
    virtual bool teamMode() = 0;
    virtual bool clockHalted() = 0;
    virtual void startStopClock() = 0;
    // Sets the clock to this many milliseconds and shows it (the packet is sent by the caller).
    virtual void setClock(int32_t ms) = 0;
    // The volume slider, 0 to 10.
    virtual void setVolume(int level) = 0;
    // The scoreboard window is taller than 12000 twips.
    virtual bool tallScoreboard() = 0;
    // Moves the pointer by dx, dy pixels, keeping it within the scoreboard's own windows.
    virtual void movePointer(int dx, int dy) = 0;
    // A left click at the pointer, when the pointer is over one of the program's windows.
    virtual void tapClick() = 0;
    virtual void saveStatusFile() = 0;
    // The orderly quit; does nothing while the clock runs.
    virtual void quitProgram() = 0;
    // Where the sibling display program would be.
    virtual std::string displayProgramPath() = 0;
};

class RemoteCommands {
public:
    RemoteCommands(NetServer& server, RemoteActions& actions, platform::Launcher& launcher);

    // Runs the commands of one message from the client in `slot`, in order.
    void ProcessRemoteCommands(QByteArray text, int slot);

private:
    void act(const QByteArray& command, int slot);
    void haltRunningClock();
    void setClock(const QByteArray& argument);

    NetServer& server_;
    RemoteActions& actions_;
    platform::Launcher& launcher_;
};

}  // namespace qor
