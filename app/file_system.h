#pragma once
// The few file operations of the data folder, which never follow a link to somewhere
// else and never open what is not a regular file in a way that could block (a named
// pipe opened for writing waits for a reader). Paths are UTF-8; Windows builds reach
// any folder a user can create, paths past the old 260-character limit included.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace tarblaze {

enum class EntryKind {
    missing,
    file,    // a regular file
    folder,  // a folder of its own
    link,    // a symbolic link, junction or other reparse point, or what only a link reaches
    other,   // a pipe, a device, or what cannot be told
};

// What is at the path itself, without following a link there.
EntryKind entryKind(const std::string& path);

#if defined(_WIN32)
// True when the path names a regular file itself, in a folder of its own: no link
// leads to the file or to the folder it lies in.
bool isOwnFile(const std::string& path);
#endif

// Removes the entry at the path itself: a link goes as a link, never what it points
// to (a device or a pipe included), and a folder only when it is empty. Under Wine,
// whose file calls follow a Unix link even when asked for the link, such a link is
// removed on the Unix side; what is reached only through a link higher up is left
// alone. Failures are passed over.
void removeEntry(const std::string& path);

// Creates the folder; a failure (it is there already) is passed over. Under Wine, a
// link that leads nowhere, which no file call can see, is removed from its place first.
void makeFolder(const std::string& path);

// Writes the bytes as the whole content of a new file or of the regular file there;
// false when it could not be opened or written. Call it only where entryKind found
// nothing or a regular file. Windows builds write a file beside it and rename it over
// the path, which never follows a link there, not even one that leads nowhere.
bool writeFile(const std::string& path, std::span<const uint8_t> bytes);

// The regular file at the path opened for reading in byte mode, or null for anything
// else: a pipe or device never. In Windows builds, where every file read is a data file,
// only an own file (isOwnFile); native builds read the player's files through links.
std::FILE* openFileForReading(const char* path);

}  // namespace tarblaze
