// Inside the layer: where a file that replaces another is written. A document that is saved and
// the application's profile alike are written in full under a temporary name beside the file they
// replace, and renamed over it once they are on the disk, so that nobody ever finds a file half
// written. A symbolic link stays a link: the file it leads to is the one replaced.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

// The file that path leads to: every symbolic link on the way is followed, the last one too when
// the file it names does not exist yet (it is then made there). 0, or the error that stops it.
int AfxFollowLinks(std::string path, std::string& target);

// ".NAME.XXXXXX" beside target, the pattern for mkostemp. NAME is cut short, at a character's
// start, where the whole would be longer than the folder's longest name or the path longer than
// the system's longest path: any file that can be opened can then be saved. Nothing when not even
// "..XXXXXX" fits beside it.
std::optional<std::string> AfxTempNameBeside(const std::string& target);

// The mode a file newly made by the program gets: 0666 less the umask.
mode_t AfxNewFileMode();

// Gives the new file on fd the owner and group of the old file where the process may: root any,
// anyone else a group of their own. Where it may not, the new file stays the process's, as a new
// file would. Call it before setting the mode: a change of owner may clear its set-id bits.
void AfxKeepOwner(int fd, const struct stat& old);
