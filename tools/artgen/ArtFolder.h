// One picture folder of the generated art: its PCX files and the lists the builder reads.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Colour.h"
#include "LookPalettes.h"

namespace art {

class ArtFolder {
public:
    ArtFolder(const std::filesystem::path& root, const std::string& name, const Palette& palette);

    // One picture of a picture list.
    void AddPicture(const std::string& list, const std::string& file, int id,
                    const IndexedImage& image);
    // An animation record: frames[k - 1] becomes the file base + k (two or three digits) and the
    // id baseId + k.
    void AddAnimation(const std::string& list, const std::string& base, int baseId,
                      const std::vector<IndexedImage>& frames, int digits);
    // A list that the builder reads, even when it names nothing yet.
    void DeclareList(const std::string& list);
    // Writes every list file (after the pictures).
    void WriteLists() const;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::string& ListText(const std::string& list);
    // Two recipes painting one id would leave the builder to pick one of them: refuse it here.
    void ClaimId(int id, const std::string& file);

    std::filesystem::path path_;
    const Palette& palette_;
    std::vector<std::pair<std::string, std::string>> lists_;  // list file name, its text
    std::set<int> ids_;
};

}  // namespace art
