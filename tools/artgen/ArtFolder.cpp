// One picture folder of the generated art: its PCX files and the lists the builder reads.
#include "ArtFolder.h"

#include <cstdio>
#include <stdexcept>

#include "PcxWriter.h"

namespace art {

// Only a reference to the palette is kept, so the caller's palette must outlive this folder.
ArtFolder::ArtFolder(const std::filesystem::path& root, const std::string& name,
                     const Palette& palette)
    : path_(root / name), palette_(palette) {
    std::filesystem::create_directories(path_);
}

// Finds the list's text or appends an empty one, which keeps lists in order of first use. The
// reference holds only until another list is added, since the vector may then move its entries.
std::string& ArtFolder::ListText(const std::string& list) {
    for (auto& entry : lists_) {
        if (entry.first == list) {
            return entry.second;
        }
    }
    lists_.emplace_back(list, std::string());
    return lists_.back().second;
}

// Called just for its side effect: the empty entry makes WriteLists write the file.
void ArtFolder::DeclareList(const std::string& list) { ListText(list); }

void ArtFolder::ClaimId(int id, const std::string& file) {
    if (!ids_.insert(id).second) {
        throw std::runtime_error("picture id " + std::to_string(id) + " of " + file + " is painted twice in " +
                                 path_.string());
    }
}

void ArtFolder::AddPicture(const std::string& list, const std::string& file, int id,
                           const IndexedImage& image) {
    // Claimed before anything is written, so a duplicate id throws without touching the picture
    // file or the list.
    ClaimId(id, file);
    WritePcx((path_ / file).string(), image, palette_);
    ListText(list) += file + "\t" + std::to_string(id) + "\r\n";
}

void ArtFolder::AddAnimation(const std::string& list, const std::string& base, int baseId,
                             const std::vector<IndexedImage>& frames, int digits) {
    std::string stem = base.substr(0, base.size() - 4);  // every base name ends in ".pcx"
    // Claims baseId + 1 up to baseId + the frame count before the first frame is written; baseId
    // itself stays unclaimed.
    for (size_t k = 1; k <= frames.size(); ++k) ClaimId(baseId + static_cast<int>(k), base);
    for (size_t k = 1; k <= frames.size(); ++k) {
        char number[8];
        // Frame 7 becomes "007" when digits is 3 and "07" for any other value.
        std::snprintf(number, sizeof number, digits == 3 ? "%03zu" : "%02zu", k);
        WritePcx((path_ / (stem + number + ".pcx")).string(), frames[k - 1], palette_);
    }
    ListText(list) += base + "\t" + std::to_string(baseId) + "\t" +
                      std::to_string(frames.size()) + "\r\n";
}

void ArtFolder::WriteLists() const {
    for (const auto& [list, text] : lists_) {
        WriteText(path_ / list, text);
    }
}

}  // namespace art
