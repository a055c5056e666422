#pragma once
// The data folder beside the executable: emptied and written anew at every start from
// the embedded asset table. Failures are passed over in silence; a file that ends up
// missing shows only when its reader fails to load it.

namespace tarblaze {

// Deletes every file of the asset table from the data folder, then the folder itself
// if nothing else is left in it.
void removeDataFiles();

// Creates the data folder (or uses the one there) and writes every file of the asset
// table into it, each whole: a file that could not be deleted is overwritten and cut
// to the embedded length.
void writeDataFiles();

}  // namespace tarblaze
