// Builds the stand-in asset pack: assetgen <assets-src dir> <output dir>
//   - every file under <assets-src>/files is copied as it is;
//   - every line of <assets-src>/manifest.txt and <assets-src>/manifest/*.txt makes a picture, a sprite sheet,
//     a silent sound, the font or a line drawing from a text table under <assets-src>/drawings.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Drawing.h"
#include "Manifest.h"
#include "Placeholder.h"
#include "Sheet.h"
#include "engine/2d/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Data.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {
const char* kStandInFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One MPEG-1 layer III frame of silence (128 kbit/s, 44.1 kHz): a header and zeroed data.
std::string silentMp3()
{
    // The length follows from the rates: 144 * 128000 / 44100 is 417.9, cut to 417 bytes for a
    // frame without a padding byte.
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x64';
    return frame;
}

bool write(const fs::path& path, const std::string& bytes)
{
    // Entry paths can name folders that are not there yet; folders that exist are no error. This
    // form throws when it fails, so the result below speaks for the file alone.
    fs::create_directories(path.parent_path());
    return engine::FileUtils::getInstance()->writeStringToFile(bytes, path.string());
}

bool savePicture(const fs::path& path, const assetgen::Picture& picture)
{
    fs::create_directories(path.parent_path());
    engine::Image* image = engine::Image::createWithRawData(picture.rgba.data(), picture.rgba.size(), picture.width,
                                                            picture.height, true);
    return image && image->saveToFile(path.string());
}

std::string stem(const std::string& path) { return fs::path(path).stem().string(); }

// Makes the entry's files under `out`; `why` says what went wrong when it is known.
bool build(const assetgen::Entry& entry, const fs::path& source, const fs::path& out, std::string* why)
{
    using Kind = assetgen::Entry::Kind;
    // Each case makes its files and returns its own result. When `why` stays empty on failure,
    // main reports just the manifest, the line and the path.
    switch (entry.kind) {
    case Kind::Picture: {
        assetgen::Picture picture;
        // The label is the file name without folder or extension: "ui/button.png" is painted as
        // "button". Nothing is saved unless the painting succeeded.
        return assetgen::paintPlaceholder(stem(entry.path), entry.width, entry.height, entry.round, entry.frame,
                                           &picture, entry.openingWidth, entry.openingHeight) &&
               savePicture(out / entry.path, picture);
    }
    case Kind::Sheet: {
        // Sized up front so that frames[i] is the picture of entry.frames[i], the pairing
        // composeSheet relies on.
        std::vector<assetgen::Picture> frames(entry.frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& f = entry.frames[i];
            if (!assetgen::paintPlaceholder(stem(f.name), f.width, f.height, false, false, &frames[i])) return false;
        }
        // The layout depends on sizes alone, and the same entry.frames must go to frameListPlist
        // below, or its rectangles would not match the pixels.
        const assetgen::SheetLayout layout = assetgen::packFrames(entry.frames);
        const std::string png = entry.path + ".png";
        // Both files land in the same folder, so the list names the picture by file name only. For
        // "ui/icons" they are ui/icons.png and ui/icons.plist, with "icons.png" as the texture.
        return savePicture(out / png, assetgen::composeSheet(layout, frames)) &&
               write(out / (entry.path + ".plist"),
                     assetgen::frameListPlist(entry.frames, layout, fs::path(png).filename().string()));
    }
    case Kind::Sound: return write(out / entry.path, silentMp3());
    case Kind::Font: {
        std::ifstream in(kStandInFont, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // A file that cannot be opened fails the first test. An empty one leaves `in` good, since
        // the failure is set on `bytes`, and needs the second.
        if (!in || bytes.str().empty()) {
            std::fprintf(stderr, "assetgen: cannot read the stand-in font %s\n", kStandInFont);
            return false;
        }
        return write(out / entry.path, bytes.str());
    }
    case Kind::Drawing: {
        std::ifstream in(source / entry.table, std::ios::binary);
        std::stringstream table;
        table << in.rdbuf();
        // This catches a table that cannot be opened; an empty one passes on to readDrawing, which
        // judges the content.
        if (!in) {
            *why = "cannot read " + entry.table;
            return false;
        }
        assetgen::Picture picture;
        // readDrawing leaves its message in `why`; the table's name is then put in front, because
        // main adds only the manifest line and the output path.
        if (!assetgen::readDrawing(table.str(), &picture, why)) {
            *why = entry.table + ": " + *why;
            return false;
        }
        return savePicture(out / entry.path, picture);
    }
    }
    return false;
}
} // namespace

// Returns 2 for wrong arguments, 1 when a copy, a manifest or an entry fails, and 0 otherwise.
// Work stops at the first failure, and what was written before it stays. Copying comes first, so
// an entry with the path of a copied file is written after it.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <assets-src dir> <output dir>\n");
        return 2;
    }
    const fs::path source = argv[1], out = argv[2];
    std::error_code error;
    fs::create_directories(out, error);

    const fs::path files = source / "files";
    if (fs::is_directory(files)) {
        for (const auto& item : fs::recursive_directory_iterator(files)) {
            // Folders are made only for the files in them, so an empty folder is not carried over.
            if (!item.is_regular_file()) continue;
            // The path below "files" is kept: files/ui/a.png goes to ui/a.png in the output.
            const fs::path target = out / fs::relative(item.path(), files);
            fs::create_directories(target.parent_path());
            // Overwriting lets the tool run again into the same output; without it an existing
            // target would be an error.
            fs::copy_file(item.path(), target, fs::copy_options::overwrite_existing, error);
            if (error) {
                std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", item.path().c_str(), error.message().c_str());
                return 1;
            }
        }
    }

    // manifest.txt, then every manifest/*.txt in name order: one file per area of the game.
    std::vector<fs::path> manifests{source / "manifest.txt"};
    // The folder is optional, while manifest.txt is always in the list and must be readable.
    if (fs::is_directory(source / "manifest")) {
        std::vector<fs::path> parts;
        for (const auto& item : fs::directory_iterator(source / "manifest"))
            if (item.is_regular_file() && item.path().extension() == ".txt") parts.push_back(item.path());
        // A directory is listed in no fixed order, so sorting keeps the order of work the same
        // from run to run.
        std::sort(parts.begin(), parts.end());
        manifests.insert(manifests.end(), parts.begin(), parts.end());
    }
    bool ok = true;
    std::size_t made = 0;
    for (const fs::path& manifest : manifests) {
        std::ifstream manifestFile(manifest);
        if (!manifestFile) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", manifest.c_str());
            ok = false;
            break;
        }
        std::stringstream manifestText;
        manifestText << manifestFile.rdbuf();
        std::string parseError;
        const auto entries = assetgen::parseManifest(manifestText.str(), &parseError);
        // A parse error rejects the whole manifest before any of its entries is made; entries of
        // earlier manifests are already written.
        if (!parseError.empty()) {
            std::fprintf(stderr, "assetgen: %s: %s\n", manifest.c_str(), parseError.c_str());
            ok = false;
            break;
        }
        for (const auto& entry : entries) {
            std::string why;
            ok = build(entry, source, out, &why);
            // Cleared after each entry, so that autoreleased objects do not pile up over a long
            // manifest. The pictures that build returns from are already saved by then.
            engine::AutoreleasePool::getInstance()->clear();
            if (!ok) {
                std::fprintf(stderr, "assetgen: %s line %d: cannot make %s%s%s\n", manifest.c_str(), entry.line,
                             entry.path.c_str(), why.empty() ? "" : ": ", why.c_str());
                break;
            }
            ++made;
        }
        // The break above leaves only the loop over entries; this one leaves the loop over
        // manifests.
        if (!ok) break;
    }
    // Reached after success and after a failed manifest or entry alike, so the engine is shut down
    // before either result is returned.
    engine::Director::resetInstance();
    if (!ok) return 1;
    std::printf("assetgen: %zu manifest entries into %s\n", made, out.c_str());
    return 0;
}
