// Where a file that replaces another is written. A document that is saved and the application's
// profile alike are written in full under a temporary name beside the file they replace, and
// renamed over it once they are on the disk, so that nobody ever finds a file half written. A
// symbolic link stays a link: the file it leads to is the one replaced. Each realisation gives
// these for its file system (on POSIX systems, posix/files/replacing_files.cpp).
#pragma once

#include <optional>
#include <string>

// The file that path leads to: every symbolic link on the way is followed, the last one too when
// the file it names does not exist yet (it is then made there). 0, or the system's error number
// that stops it.
int AfxFollowLinks(std::string path, std::string& target);

// ".NAME.XXXXXX" beside target, the pattern for mkostemp. NAME is cut short, at a character's
// start, where the whole would be longer than the folder's longest name or the path longer than
// the system's longest path: any file that can be opened can then be saved. Nothing when not even
// "..XXXXXX" fits beside it.
std::optional<std::string> AfxTempNameBeside(const std::string& target);

// Gives the new file open on fd what the file at `replaced` has: its owner and group where the
// process may give them (root any, anyone else a group of their own; else the new file stays
// the process's, as a new file would), and its mode; when nothing is there, the mode a newly
// made file gets. The owner comes first, as a change of owner may clear the mode's set-id bits.
// FALSE, with errno set, when the mode could not be set.
bool AfxTakeOwnerAndMode(int fd, const std::string& replaced);
