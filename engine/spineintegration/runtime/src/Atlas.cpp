// Atlas text reader. A page is its image name followed by "key: value" header lines; each region is its name
// followed by "key: value" lines; a blank line ends the page. Keys are read by name, so both the older
// (xy/size/orig/offset) and the newer (bounds/offsets) spellings work and unknown keys are skipped.
#include "spine/Atlas.h"

#include "Internal.h"
#include "spine/extension.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using spine_detail::copyString;
using spine_detail::freeString;

namespace {

// Carriage returns are stripped as well because lines are split at the newline alone, so text with
// Windows line ends leaves one at the end of each line. The result is a view into the same
// characters, not a copy.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits "a, b, c" into at most 4 integers; false when any part is not an integer.
bool parseInts(std::string_view text, std::vector<int>& out) {
    // The list is emptied first, so callers can reuse one vector. They check the count themselves,
    // as it is not limited here.
    out.clear();
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string part(trim(text.substr(0, comma)));
        // An empty part must be refused here: strtol would read it as 0 with nothing left over. So
        // "1,,2" and "1,2," both fail.
        if (part.empty()) {
            return false;
        }
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        // Leftover characters reject values such as "12px" or "1.5". The limits make the cast to
        // int lossless and also catch numbers too large for long, which strtol clamps to its
        // extremes.
        if (*end != 0 || value < -1000000000L || value > 1000000000L) {
            return false;
        }
        out.push_back(static_cast<int>(value));
        if (comma == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(comma + 1);
    }
}

// An unknown name gives 0, the same as the empty first entry, so callers cannot tell the two
// apart. The count must match the length of the table.
int indexOf(const char* const* names, int count, std::string_view value) {
    for (int i = 0; i < count; ++i) {
        if (value == names[i]) {
            return i;
        }
    }
    return 0;
}

// The position of a name is cast straight to spAtlasFormat, so the order must follow the enum's
// values. The same holds for the filter names and spAtlasFilter.
const char* const kFormatNames[] = {"",       "Alpha",    "Intensity", "LuminanceAlpha",
                                    "RGB565", "RGBA4444", "RGB888",    "RGBA8888"};
const char* const kFilterNames[] = {"",
                                    "Nearest",
                                    "Linear",
                                    "MipMap",
                                    "MipMapNearestNearest",
                                    "MipMapLinearNearest",
                                    "MipMapNearestLinear",
                                    "MipMapLinearLinear"};

// Collects a region's values before the region is created, so a region that fails its checks never
// reaches the atlas. The initial values stand for lines that are absent; hasOrig is needed because
// 0 could also be a size that was read.
struct RegionFields {
    bool rotate = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool hasOrig = false;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    std::vector<int> splits, pads;
};

// Reads the text once from front to back and links pages and regions into the atlas as it goes.
// After a failure the atlas holds what was read so far, and the caller has to dispose of it. Text
// and directory are kept as views, so both must outlive the reader.
class AtlasReader {
public:
    AtlasReader(spAtlas* atlas, std::string_view text, std::string_view dir)
        : atlas_(atlas), text_(text), dir_(dir) {}

    bool read() {
        std::string_view line;
        while (nextLine(line)) {
            if (trim(line).empty()) {
                continue;
            }
            // readPage consumes everything up to and including the blank line that ends the page,
            // so the next non-empty line is a new page's name.
            if (!readPage(trim(line))) {
                return false;
            }
        }
        return true;
    }

    // What made read() fail.
    const std::string& error() const { return error_; }

private:
    // Returns false so that a caller can report and leave in one statement. The message carries
    // the current value of line_, which callers may set back first.
    bool fail(std::string what) {
        error_ = "line " + std::to_string(line_) + ": " + std::move(what);
        return false;
    }

    static std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

    // The last line needs no newline. position_ may then end up one past the size, which the first
    // check allows for. A newline at the very end does not produce an extra empty line.
    bool nextLine(std::string_view& line) {
        if (position_ >= text_.size()) {
            return false;
        }
        ++line_;
        const std::size_t end = text_.find('\n', position_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(position_, stop - position_);
        position_ = stop + 1;
        return true;
    }

    // The colon alone tells a field from a name: a line without one ends the current run of
    // fields. Only the first colon splits, so a value may contain others.
    static bool splitField(std::string_view line, std::string_view& key, std::string_view& value) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return false;
        }
        key = trim(line.substr(0, colon));
        value = trim(line.substr(colon + 1));
        return true;
    }

    bool readPage(std::string_view name) {
        spAtlasPage* page = spAtlasPage_create(atlas_, std::string(name).c_str());
        // The page is linked before its header is read, so that disposing of the atlas after a
        // failure also frees this page.
        appendPage(page);
        std::string_view line, key, value;
        bool haveLine = false;
        std::vector<int> numbers;
        // The loop stops in two ways: the text has ended and haveLine is false, or line holds
        // something without a colon, which is the first region's name or a blank line. The code
        // after the loop relies on both.
        while ((haveLine = nextLine(line)) && splitField(line, key, value)) {
            if (key == "size") {
                if (!parseInts(value, numbers) || numbers.size() != 2) {
                    return fail("expected the page size as \"size: width,height\", found " + quoted(line));
                }
                page->width = numbers[0];
                page->height = numbers[1];
            } else if (key == "format") {
                page->format = static_cast<spAtlasFormat>(indexOf(kFormatNames, 8, value));
            } else if (key == "filter") {
                const std::size_t comma = value.find(',');
                // A single name such as "filter: Linear" sets both filters; with a comma the first
                // is for shrinking and the second for enlarging.
                page->minFilter =
                    static_cast<spAtlasFilter>(indexOf(kFilterNames, 8, trim(value.substr(0, comma))));
                page->magFilter =
                    comma == std::string_view::npos
                        ? page->minFilter
                        : static_cast<spAtlasFilter>(indexOf(kFilterNames, 8, trim(value.substr(comma + 1))));
            } else if (key == "repeat") {
                // Each axis repeats if its letter occurs in the value: "xy" repeats both, "x" only
                // the horizontal one, and "none" clamps both.
                page->uWrap =
                    value.find('x') != std::string_view::npos ? SP_ATLAS_REPEAT : SP_ATLAS_CLAMPTOEDGE;
                page->vWrap =
                    value.find('y') != std::string_view::npos ? SP_ATLAS_REPEAT : SP_ATLAS_CLAMPTOEDGE;
            }
        }
        const std::string path =
            dir_.empty() ? std::string(name) : std::string(dir_) + "/" + std::string(name);
        // This must come after the header and before the size check: the call sees the page's
        // settings and may fill in a width and height that the header left out.
        _spAtlasPage_createTexture(page, path.c_str());
        // Texture coordinates need the page size; a page whose image could not supply it is unusable.
        if (page->width <= 0 || page->height <= 0) {
            error_ = "page " + quoted(name) + " has no \"size:\" line and its image gave no size";
            return false;
        }
        while (haveLine && !trim(line).empty()) {
            // The name is passed as its own view of the text, so it stays valid while readRegion
            // moves line on to the following lines.
            if (!readRegion(page, trim(line), line, haveLine)) {
                return false;
            }
        }
        return true;
    }

    // Reads one region's fields; on return `line` is the line after them and haveLine whether there is one.
    bool readRegion(spAtlasPage* page, std::string_view name, std::string_view& line, bool& haveLine) {
        RegionFields fields;
        std::string_view key, value;
        std::vector<int> numbers;
        bool placed = false, sized = false;
        // Remembered so that an error about the region as a whole points to its name and not to
        // the line where its fields stopped.
        const int nameLine = line_;
        while ((haveLine = nextLine(line)) && splitField(line, key, value)) {
            if (key == "rotate") {
                // Handled ahead of the numeric fields because the value may be a word. Anything
                // other than "true" or "90" means not rotated.
                fields.rotate = value == "true" || value == "90";
            } else if (!parseInts(value, numbers) || !storeField(fields, key, numbers)) {
                return fail("expected " + expectedNumbers(key) + " after " + quoted(std::string(key) + ":") +
                            ", found " + quoted(trim(line)));
            }
            // "bounds" gives position and size together, so it satisfies both conditions, while
            // the older spelling needs "xy" and "size".
            placed = placed || key == "xy" || key == "bounds";
            sized = sized || key == "size" || key == "bounds";
        }
        if (!placed || !sized) {
            line_ = nameLine;
            // Only one missing line is named; if both are absent it is "xy:".
            return fail("region " + quoted(name) + " ends before its " + (placed ? "\"size:\"" : "\"xy:\"") +
                        " line (the atlas may be cut short)");
        }
        if (fields.width < 0 || fields.height < 0) {
            line_ = nameLine;
            return fail("region " + quoted(name) + " has a negative size");
        }
        appendRegion(page, name, fields);
        return true;
    }

    // Used only for error messages. The counts must be kept in step with those storeField accepts.
    static std::string expectedNumbers(std::string_view key) {
        if (key == "index") {
            return "one whole number";
        }
        if (key == "bounds" || key == "offsets" || key == "split" || key == "pad") {
            return "four whole numbers";
        }
        return "two whole numbers";
    }

    // Each branch needs both the key and the right count. A known key with a wrong count, such as
    // "xy: 5", passes all of them and is refused by the last one, while an unknown key ends at the
    // final return and is ignored.
    static bool storeField(RegionFields& fields, std::string_view key, const std::vector<int>& numbers) {
        const std::size_t count = numbers.size();
        if (key == "xy" && count == 2) {
            fields.x = numbers[0];
            fields.y = numbers[1];
        } else if (key == "size" && count == 2) {
            fields.width = numbers[0];
            fields.height = numbers[1];
        } else if (key == "bounds" && count == 4) {
            fields.x = numbers[0];
            fields.y = numbers[1];
            fields.width = numbers[2];
            fields.height = numbers[3];
        } else if (key == "orig" && count == 2) {
            fields.hasOrig = true;
            fields.originalWidth = numbers[0];
            fields.originalHeight = numbers[1];
        } else if (key == "offset" && count == 2) {
            fields.offsetX = numbers[0];
            fields.offsetY = numbers[1];
        } else if (key == "offsets" && count == 4) {
            // "offsets" joins the older "offset" and "orig" lines: first the two offsets, then the
            // original width and height.
            fields.offsetX = numbers[0];
            fields.offsetY = numbers[1];
            fields.hasOrig = true;
            fields.originalWidth = numbers[2];
            fields.originalHeight = numbers[3];
        } else if (key == "index" && count == 1) {
            fields.index = numbers[0];
        } else if (key == "split" && count == 4) {
            fields.splits = numbers;
        } else if (key == "pad" && count == 4) {
            fields.pads = numbers;
        } else if (key == "xy" || key == "size" || key == "bounds" || key == "orig" || key == "offset" ||
                   key == "offsets" || key == "index") {
            return false;
        }
        return true;
    }

    // Precondition: the page size is above 0, which readPage has checked before any region is
    // read, so the divisions below are well defined.
    void appendRegion(spAtlasPage* page, std::string_view name, const RegionFields& fields) {
        spAtlasRegion* region = spAtlasRegion_create();
        region->name = copyString(std::string(name).c_str());
        region->page = page;
        region->x = fields.x;
        region->y = fields.y;
        region->width = fields.width;
        region->height = fields.height;
        region->rotate = fields.rotate;
        // Converted to float so that the divisions keep their fractions.
        const float pageWidth = static_cast<float>(page->width),
                    pageHeight = static_cast<float>(page->height);
        region->u = region->x / pageWidth;
        region->v = region->y / pageHeight;
        if (region->rotate) {
            // A rotated region's width and height are swapped on the page. On a 256 by 128 page, a
            // region at 64,32 of size 32 by 16 ends at u2 = 80/256 = 0.3125 and v2 = 64/128 = 0.5;
            // unrotated it would end at 0.375 and 0.375.
            region->u2 = (region->x + region->height) / pageWidth;
            region->v2 = (region->y + region->width) / pageHeight;
        } else {
            region->u2 = (region->x + region->width) / pageWidth;
            region->v2 = (region->y + region->height) / pageHeight;
        }
        // Without original sizes in the text, the region counts as untrimmed and its packed size
        // is used.
        region->originalWidth = fields.hasOrig ? fields.originalWidth : fields.width;
        region->originalHeight = fields.hasOrig ? fields.originalHeight : fields.height;
        region->offsetX = fields.offsetX;
        region->offsetY = fields.offsetY;
        region->index = fields.index;
        if (!fields.splits.empty()) {
            // Copying exactly 4 is right because storeField keeps splits and pads only when there
            // are four numbers.
            region->splits = spine_detail::copyArray(fields.splits.data(), 4);
        }
        if (!fields.pads.empty()) {
            region->pads = spine_detail::copyArray(fields.pads.data(), 4);
        }
        // The regions of all pages share one list on the atlas, in text order. Keeping the tail
        // makes appending independent of the list's length.
        if (lastRegion_) {
            lastRegion_->next = region;
        } else {
            atlas_->regions = region;
        }
        lastRegion_ = region;
    }

    void appendPage(spAtlasPage* page) {
        if (lastPage_) {
            lastPage_->next = page;
        } else {
            atlas_->pages = page;
        }
        lastPage_ = page;
    }

    spAtlas* atlas_;
    std::string_view text_;
    std::string_view dir_;
    std::size_t position_ = 0;
    // Number of the line last read, counted from 1; 0 before the first.
    int line_ = 0;
    std::string error_;
    spAtlasPage* lastPage_ = nullptr;
    spAtlasRegion* lastRegion_ = nullptr;
};

} // namespace

// Does not link the page into the atlas; appendPage does that. Filter and wrap set here remain in
// force when the header has no such lines.
spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name) {
    auto* page = new spAtlasPage();
    page->atlas = atlas;
    page->name = copyString(name);
    page->minFilter = page->magFilter = SP_ATLAS_NEAREST;
    page->uWrap = page->vWrap = SP_ATLAS_CLAMPTOEDGE;
    return page;
}

// The texture is released first, while the page and its name still exist for the callee to use.
void spAtlasPage_dispose(spAtlasPage* self) {
    if (!self) {
        return;
    }
    _spAtlasPage_disposeTexture(self);
    freeString(self->name);
    delete self;
}

spAtlasRegion* spAtlasRegion_create(void) {
    return new spAtlasRegion();
}

// The page a region refers to is not freed here, since it belongs to the atlas's own page list.
void spAtlasRegion_dispose(spAtlasRegion* self) {
    if (!self) {
        return;
    }
    freeString(self->name);
    spine_detail::freeArray(self->splits);
    spine_detail::freeArray(self->pads);
    delete self;
}

namespace {

// Without a buffer the message is dropped. A longer message is cut to fit and is still
// null-terminated.
void writeError(char* error, int errorSize, const std::string& what) {
    if (error && errorSize > 0) {
        std::snprintf(error, static_cast<std::size_t>(errorSize), "%s", what.c_str());
    }
}

} // namespace

// The text needs no terminating null, as only length counts. On failure everything read so far is
// disposed of and null is returned.
spAtlas* spAtlas_createWithError(const char* data, int length, const char* dir, void* rendererObject,
                                 char* error, int errorSize) {
    if (!data || length < 0) {
        writeError(error, errorSize, "no atlas text");
        return nullptr;
    }
    auto* atlas = new spAtlas();
    // Set before reading starts, because textures are created during the read and that code can
    // reach the atlas through the page.
    atlas->rendererObject = rendererObject;
    AtlasReader reader(atlas, std::string_view(data, static_cast<std::size_t>(length)), dir ? dir : "");
    // Empty or blank text reads without error but yields no page, so it is refused separately. A
    // failed read always has a page, since readPage links one first, and that is how the message
    // is chosen.
    if (!reader.read() || !atlas->pages) {
        writeError(error, errorSize, atlas->pages ? reader.error() : "the atlas has no page");
        spAtlas_dispose(atlas);
        return nullptr;
    }
    return atlas;
}

spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject) {
    return spAtlas_createWithError(data, length, dir, rendererObject, nullptr, 0);
}

spAtlas* spAtlas_createFromFileWithError(const char* path, void* rendererObject, char* error, int errorSize) {
    if (!path) {
        writeError(error, errorSize, "no atlas file named");
        return nullptr;
    }
    const std::string_view fullPath(path);
    const std::size_t slash = fullPath.find_last_of("/\\");
    // Image names are resolved against the atlas file's folder: "art/hero.atlas" gives "art", and
    // a page "hero.png" is looked for at "art/hero.png". A path without a separator gives an empty
    // folder, and the image name is then used alone.
    const std::string dir(slash == std::string_view::npos ? std::string_view() : fullPath.substr(0, slash));
    int length = 0;
    char* data = _spUtil_readFile(path, &length);
    if (!data) {
        writeError(error, errorSize, "the file cannot be read");
        return nullptr;
    }
    spAtlas* atlas = spAtlas_createWithError(data, length, dir.c_str(), rendererObject, error, errorSize);
    // The file's text can go now, whether or not reading succeeded, because the atlas keeps copies
    // of the names and no views into the text.
    _spFree(data);
    return atlas;
}

spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject) {
    return spAtlas_createFromFileWithError(path, rendererObject, nullptr, 0);
}

void spAtlas_dispose(spAtlas* atlas) {
    if (!atlas) {
        return;
    }
    for (spAtlasPage* page = atlas->pages; page;) {
        // The link is saved first, because the page that holds it is deleted in the next step. The
        // region loop does the same.
        spAtlasPage* next = page->next;
        spAtlasPage_dispose(page);
        page = next;
    }
    for (spAtlasRegion* region = atlas->regions; region;) {
        spAtlasRegion* next = region->next;
        spAtlasRegion_dispose(region);
        region = next;
    }
    delete atlas;
}

// Compares names exactly, including case, from the start of the list, so of several regions with
// one name the first in the text is returned. The region remains owned by the atlas and is gone
// once that is disposed of.
spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name) {
    if (!self || !name) {
        return nullptr;
    }
    for (spAtlasRegion* region = self->regions; region; region = region->next) {
        if (std::strcmp(region->name, name) == 0) {
            return region;
        }
    }
    return nullptr;
}
