// Reset All with its one-step undo, the bout snapshot, the status file and the factory reset.
//
// Reset All clears the bout for the next one and keeps the bout before it in the snapshot; the
// next Reset All, unless a command in between disarmed the undo, brings that bout back. The quit
// writes the snapshot to the status file; the start-up reads it back, to apply at once ("Use Last
// Settings") or to wait as the undo of the first Reset All. What the snapshot holds, the file's
// name and what the factory reset sets are the program's (SnapshotRules).
#pragma once

#include "bout/StatusFile.h"
#include "bout/BoutParts.h"

namespace qor {

class BoutControl;
class BoutDialogs;
struct SnapshotRules;

class BoutReset {
public:
    BoutReset(const BoutParts& m, BoutControl& bout, BoutDialogs& dialogs);

    void ResetAll();
    void TakeBoutSnapshot();
    void RestoreBoutSnapshot();
    void SaveStatusFile();
    void LoadStatusFile();
    void RestoreFactoryDefaults();

    // The one copy of the bout.
    BoutSnapshot Snapshot;

private:
    // The live bout and settings, as a snapshot.
    BoutSnapshot live();
    const SnapshotRules& rules() const;
    // The remote dialog, loaded (with its remote file) when it is not yet.
    ui::Form* remoteDialog();
    void restoreRepeater();
    void restoreRemote();
    QString statusPath() const;

    BoutParts m_;
    BoutControl& b_;
    BoutDialogs& dialogs_;
};

}  // namespace qor
