#include "archive_reader.h"

#include "encodings.h"
#include "files.h"
#include "text_util.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iconv.h>
#include <locale.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace gg {

namespace {

// libarchive converts names to the thread's locale: a UTF-8 one for the read, whatever the
// process runs in, so that UTF-8 names come through whole and other bytes come through as
// they are stored (to be read as code page 437 below).
class Utf8Locale {
public:
    Utf8Locale() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{}); // kept for the run
        if (utf8) previous_ = uselocale(utf8);
    }
    ~Utf8Locale() {
        if (previous_) uselocale(previous_);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t previous_{};
};

using FilterSupport = int (*)(struct archive*);
constexpr std::array<FilterSupport, 6> Filters = {
    archive_read_support_filter_gzip, archive_read_support_filter_bzip2, archive_read_support_filter_xz,
    archive_read_support_filter_lzma, archive_read_support_filter_zstd,  archive_read_support_filter_lz4};

// A decompression libarchive was built without is handed to an outside program (the support
// call says ARCHIVE_WARN): an archive's bytes must not choose programs to run, so those stay off.
const std::vector<FilterSupport>& BuiltInFilters() {
    static const std::vector<FilterSupport> filters = [] {
        std::vector<FilterSupport> found;
        for (FilterSupport filter : Filters) {
            struct archive* probe = archive_read_new();
            if (filter(probe) == ARCHIVE_OK) found.push_back(filter);
            archive_read_free(probe);
        }
        return found;
    }();
    return filters;
}

struct archive* NewReader() {
    struct archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_tar(a);
    for (FilterSupport filter : BuiltInFilters())
        filter(a);
    return a;
}

std::string ErrorOf(struct archive* a) {
    const char* text = archive_error_string(a);
    return text && *text ? text : "damaged data";
}

// A name as it may be printed: control characters would move a terminal's cursor.
std::string Shown(std::string_view name) {
    std::string shown(name);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

// Code page 437, the old default of zip for names without their UTF-8 flag, byte by byte from
// the system's iconv; U+FFFD for a byte it cannot give.
std::string Cp437ToUTF8(std::string_view bytes) {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        iconv_t cd = iconv_open("UTF-8", "CP437");
        for (unsigned b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[8];
            char* inPtr = &in;
            char* outPtr = out;
            std::size_t inLeft = 1, outLeft = sizeof out;
            if (b < 0x80)
                t[b] = std::string(1, in);
            else if (cd != reinterpret_cast<iconv_t>(-1) &&
                     iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
                t[b] = std::string(out, static_cast<std::size_t>(outPtr - out));
            else
                t[b] = "\xEF\xBF\xBD";
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        return t;
    }();
    std::string text;
    for (char c : bytes)
        text += table[static_cast<unsigned char>(c)];
    return text;
}

std::string StoredName(struct archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    if (!name) name = archive_entry_pathname_utf8(entry);
    if (!name) return {};
    std::string_view bytes(name);
    return IsValidUTF8(bytes) ? std::string(bytes) : Cp437ToUTF8(bytes);
}

// The archive's own folder: "." parts and slashes only, not starting at "/".
bool IsRootName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (std::size_t at = 0; at < name.size(); ++at)
        if (name[at] != '/' && (name[at] != '.' || (at + 1 < name.size() && name[at + 1] == '.')))
            return false;
    return true;
}

std::string_view ParentOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// The data of one entry, its blocks copied once into a buffer of the size the header gives
// (holes of sparse entries read as zeros). Reading stops, and the entry is not kept, when its
// data would pass `most` bytes; `error` says why it could not be read.
enum class DataOutcome { Read, TooLong, Failed, Fatal };
DataOutcome ReadData(struct archive* a, std::uint64_t declared, std::uint64_t most, Bytes& data) {
    data.clear();
    data.reserve(static_cast<std::size_t>(std::min(declared, most)));
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int r = archive_read_data_block(a, &block, &size, &offset);
        if (r == ARCHIVE_EOF) return DataOutcome::Read;
        if (r != ARCHIVE_OK || offset < 0)
            return r == ARCHIVE_FATAL ? DataOutcome::Fatal : DataOutcome::Failed;
        const std::uint64_t end = static_cast<std::uint64_t>(offset) + size;
        if (end > most) {
            data = Bytes();
            return DataOutcome::TooLong;
        }
        const auto at = static_cast<std::size_t>(offset);
        if (data.size() < at) data.resize(at);
        if (at == data.size()) {
            const auto* bytes = static_cast<const std::uint8_t*>(block);
            data.insert(data.end(), bytes, bytes + size);
        } else {
            data.resize(std::max(data.size(), static_cast<std::size_t>(end)));
            if (size > 0) std::memcpy(data.data() + at, block, size);
        }
    }
}

class Reader {
public:
    // Opens a reader on the archive's bytes: once for the headers, then once more for each
    // thread that reads entries' data.
    using Opener = std::function<int(struct archive*)>;

    Reader(std::string shown, const ArchiveLimits& limits) : shown_(std::move(shown)), limits_(limits) {}

    ArchiveContents Read(const Opener& open) {
        Utf8Locale locale;
        struct archive* a = NewReader();
        if (open(a) != ARCHIVE_OK) {
            result_.Warnings.push_back(shown_ + ": cannot be read as an archive: " + ErrorOf(a));
            archive_read_free(a);
            return std::move(result_);
        }
        result_.Opened = true;
        ReadEntries(a);
        archive_read_free(a);
        ReadDeferred(open);
        Replay();
        return std::move(result_);
    }

private:
    // What one entry does to the folder. The steps are replayed in the archive's order once all
    // data is read, so that the outcome never depends on which thread read what.
    struct Step {
        enum class Kind { Folder, Parent, File, Warning } What = Kind::Warning;
        std::string Path; // the folder or the file; for a warning its text
        std::string Name; // as stored, for messages
        std::size_t Slot = 0;
    };
    struct Kept {
        std::size_t Entry = 0;  // its place among the archive's headers
        std::uint64_t Size = 0; // as the header gives it
        bool Deferred = false;  // its data read after the headers
        Bytes Data;
        std::string Error; // why its data could not be read
    };

    void Warn(const std::string& text) {
        Step step;
        step.Path = shown_ + ": " + text;
        steps_.push_back(std::move(step));
    }
    void WarnEntry(const std::string& name, const std::string& text) { Warn(Shown(name) + ": " + text); }
    void Add(Step::Kind what, std::string path, const std::string& name, std::size_t slot = 0) {
        Step step;
        step.What = what;
        step.Path = std::move(path);
        step.Name = name;
        step.Slot = slot;
        steps_.push_back(std::move(step));
    }

    void ReadEntries(struct archive* a) {
        std::size_t entries = 0;
        for (;;) {
            struct archive_entry* entry = nullptr;
            int r = archive_read_next_header(a, &entry);
            if (r == ARCHIVE_EOF) return;
            if (r == ARCHIVE_FATAL || r == ARCHIVE_RETRY || !entry) {
                Warn(Damaged(entries, ErrorOf(a)));
                return;
            }
            if (++entries > limits_.MaxEntries) {
                Warn("more than " + std::to_string(limits_.MaxEntries) + " entries: only the first " +
                     std::to_string(limits_.MaxEntries) + " were read");
                return;
            }
            // A zip compresses each entry on its own, and tells each one's size: their data can
            // be read on several threads once the headers are known.
            if (entries == 1) zip_ = (archive_format(a) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP;
            const std::string name = StoredName(entry);
            if (r == ARCHIVE_WARN) WarnEntry(name, ErrorOf(a));
            if (r == ARCHIVE_FAILED) {
                WarnEntry(name, "cannot be read: " + ErrorOf(a));
                continue;
            }
            if (!TakeEntry(a, entry, name, entries - 1)) {
                Warn(Damaged(entries, ErrorOf(a)));
                return;
            }
        }
    }

    std::string Damaged(std::size_t entries, const std::string& error) const {
        if (entries == 0) return "damaged, nothing could be read: " + error;
        return "damaged after " + std::to_string(entries) + (entries == 1 ? " entry" : " entries") +
               ", the rest cannot be read: " + error;
    }

    // False when the archive cannot be read past this entry.
    bool TakeEntry(struct archive* a, struct archive_entry* entry, const std::string& name,
                   std::size_t index) {
        std::optional<std::string> path = CleanEntryPath(name);
        if (!path && IsRootName(name)) return true; // "./", as "tar -C folder ." writes first
        if (!path) {
            WarnEntry(name, "a name that leaves the archive's folder, skipped");
            return true;
        }
        if (static_cast<std::size_t>(std::count(path->begin(), path->end(), '/')) >= MemoryFolder::MaxDepth) {
            WarnEntry(name, "more than " + std::to_string(MemoryFolder::MaxDepth) + " folders deep, skipped");
            return true;
        }
        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            Add(Step::Kind::Folder, *path, name);
            return true;
        }
        if (archive_entry_hardlink(entry)) {
            WarnEntry(name, "a hard link, skipped");
            return true;
        }
        if (type == AE_IFLNK) {
            WarnEntry(name, "a symbolic link, skipped");
            return true;
        }
        if (type != AE_IFREG) {
            WarnEntry(name, "not a plain file, skipped");
            return true;
        }
        if (!IsKeptEntry(*path)) {
            Add(Step::Kind::Parent, std::string(ParentOf(*path)), name);
            return true;
        }
        if (archive_entry_is_encrypted(entry)) {
            WarnEntry(name, "encrypted, skipped");
            return true;
        }
        const std::uint64_t room = kept_ < limits_.MaxBytes ? limits_.MaxBytes - kept_ : 0;
        const bool sized = archive_entry_size_is_set(entry);
        const std::uint64_t declared = sized ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
        if (declared > MaxReadBytes) {
            WarnEntry(name, TooLarge());
            return true;
        }
        if (declared > room) {
            WarnEntry(name, OverLimit());
            return true;
        }
        Kept file;
        file.Entry = index;
        file.Size = declared;
        if (zip_ && sized) {
            file.Deferred = true; // within the limits as its header says; longer data is refused
        } else {
            // A header may lie: the data read counts, within the limits.
            switch (ReadData(a, declared, std::min<std::uint64_t>(room, MaxReadBytes), file.Data)) {
            case DataOutcome::Read:
                break;
            case DataOutcome::TooLong:
                WarnEntry(name, room < MaxReadBytes ? OverLimit() : TooLarge());
                return true;
            case DataOutcome::Failed:
                WarnEntry(name, "cannot be read: " + ErrorOf(a));
                return true;
            case DataOutcome::Fatal:
                WarnEntry(name, "cannot be read: " + ErrorOf(a));
                return false;
            }
            file.Size = file.Data.size();
        }
        kept_ += file.Size;
        Add(Step::Kind::File, *path, name, files_.size());
        files_.push_back(std::move(file));
        return true;
    }

    // The data of the entries put off, on several threads: each opens the archive on its own,
    // passes over the headers before its run of entries (of about the same size as the others'
    // runs), and reads the run.
    void ReadDeferred(const Opener& open) {
        std::vector<std::size_t> slots;
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (files_[i].Deferred) {
                slots.push_back(i);
                total += files_[i].Size;
            }
        if (slots.empty()) return;
        const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
        const std::size_t threads =
            std::clamp<std::size_t>(static_cast<std::size_t>(total / (std::uint64_t{4} << 20)), 1, cores);
        std::vector<std::size_t> starts{0};
        std::uint64_t sum = 0;
        for (std::size_t k = 0; k < slots.size(); ++k) {
            sum += files_[slots[k]].Size;
            if (starts.size() < threads && sum * threads >= total * starts.size()) starts.push_back(k + 1);
        }
        starts.resize(threads + 1, slots.size());
        auto work = [&](std::size_t run) {
            Utf8Locale locale;
            struct archive* a = NewReader();
            std::string failure;
            if (open(a) != ARCHIVE_OK) failure = ErrorOf(a);
            std::size_t index = 0, next = starts[run];
            while (failure.empty() && next < starts[run + 1]) {
                Kept& file = files_[slots[next]];
                struct archive_entry* entry = nullptr;
                const int r = archive_read_next_header(a, &entry);
                if (r == ARCHIVE_EOF || r == ARCHIVE_FATAL || r == ARCHIVE_RETRY || !entry) {
                    failure = r == ARCHIVE_EOF ? "the archive ends before it" : ErrorOf(a);
                    break;
                }
                if (index++ != file.Entry) continue;
                ++next;
                switch (ReadData(a, file.Size, file.Size, file.Data)) {
                case DataOutcome::Read:
                    break;
                case DataOutcome::TooLong:
                    file.Error = "longer than its header says";
                    break;
                case DataOutcome::Failed:
                    file.Error = ErrorOf(a);
                    break;
                case DataOutcome::Fatal:
                    file.Error = failure = ErrorOf(a);
                    break;
                }
            }
            for (; next < starts[run + 1]; ++next)
                files_[slots[next]].Error = failure;
            archive_read_free(a);
        };
        std::vector<std::thread> others;
        for (std::size_t run = 1; run < threads; ++run)
            others.emplace_back(work, run);
        work(0);
        for (std::thread& t : others)
            t.join();
    }

    void Replay() {
        auto warn = [&](const Step& step, const std::string& text) {
            result_.Warnings.push_back(shown_ + ": " + Shown(step.Name) + ": " + text);
        };
        for (Step& step : steps_) {
            switch (step.What) {
            case Step::Kind::Folder:
                if (!result_.Folder->AddFolder(step.Path)) warn(step, "a folder where a file is, skipped");
                break;
            case Step::Kind::Parent:
                result_.Folder->AddFolder(step.Path);
                break;
            case Step::Kind::Warning:
                result_.Warnings.push_back(std::move(step.Path));
                break;
            case Step::Kind::File: {
                Kept& file = files_[step.Slot];
                if (!file.Error.empty()) {
                    warn(step, "cannot be read: " + file.Error);
                    break;
                }
                if (file.Data.capacity() > file.Data.size() + file.Data.size() / 8) file.Data.shrink_to_fit();
                if (!result_.Folder->AddFile(step.Path, std::move(file.Data)))
                    warn(step, "a file where a folder is, skipped");
                break;
            }
            }
        }
    }

    // No file larger is ever read (files.h): it is not kept either.
    static std::string TooLarge() {
        return "skipped: larger than the " + SizeText(MaxReadBytes) + " a file may have";
    }

    std::string OverLimit() const {
        return "skipped: the archive's files would pass the limit of " + SizeText(limits_.MaxBytes) +
               " uncompressed";
    }

    std::string shown_;
    ArchiveLimits limits_;
    ArchiveContents result_;
    std::vector<Step> steps_;
    std::vector<Kept> files_;
    std::uint64_t kept_ = 0; // bytes of the files kept, in the archive's order
    bool zip_ = false;
};

bool HasArchiveSignature(std::span<const std::uint8_t> head) {
    auto starts = [&](std::string_view magic) {
        return head.size() >= magic.size() &&
               std::equal(magic.begin(), magic.end(), head.begin(),
                          [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
    };
    using namespace std::string_view_literals;
    for (std::string_view magic : {"PK\x03\x04"sv, "PK\x05\x06"sv, "PK\x07\x08"sv, "7z\xBC\xAF\x27\x1C"sv,
                                   "Rar!\x1A\x07"sv, "\x1F\x8B"sv, "BZh"sv,
                                   "\xFD"
                                   "7zXZ\x00"sv,
                                   "\x28\xB5\x2F\xFD"sv, "\x04\x22\x4D\x18"sv})
        if (starts(magic)) return true;
    // tar: "ustar" at 257.
    return head.size() >= 262 &&
           std::string_view(reinterpret_cast<const char*>(head.data()) + 257, 5) == "ustar";
}

} // namespace

bool IsKeptEntry(std::string_view path) {
    std::string_view name = path.substr(path.rfind('/') + 1);
    const std::string ext = LowerExtension(fs::path(std::string(name)));
    static constexpr std::string_view Kept[] = {".slb", ".own", ".tng",   ".tngfx", ".lof",
                                                ".lif", ".apt", ".aptfx", ".cfg"};
    for (std::string_view kept : Kept)
        if (ext == kept) return true;
    // A level's script (mapNNNNN.txt), its Lua file and its own strings (mapNNNNN.eng.dat).
    const bool levelName = name.size() > 3 && EqualsNoCase(name.substr(0, 3), "map") && GetLevelNumber(name);
    if (levelName && (ext == ".txt" || ext == ".lua" || ext == ".dat")) return true;
    // Text archives: the game's gtext_eng.dat, TEXT.DAT, a campaign's text_eng.dat.
    if (ext != ".dat") return false;
    for (std::string_view text : {std::string_view("text"), std::string_view("gtext")})
        if (name.size() > text.size() && EqualsNoCase(name.substr(0, text.size()), text)) return true;
    return false;
}

bool LooksLikeArchive(const fs::path& file) {
    static constexpr std::string_view Extensions[] = {".zip", ".7z",   ".rar", ".tar",  ".tgz",
                                                      ".tbz", ".tbz2", ".txz", ".tzst", ".gz",
                                                      ".bz2", ".xz",   ".zst", ".lz4"};
    // Archives inside archives are not opened; the root of a mount is the archive file itself.
    if (auto mounted = FindMount(file); mounted && !mounted->Inside.empty()) return false;
    const std::string ext = LowerExtension(file);
    for (std::string_view e : Extensions)
        if (ext == e) return true;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    std::array<std::uint8_t, 512> head{};
    struct stat st {};
    ssize_t n = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, head.data(), head.size()) : -1;
    ::close(fd);
    return n > 0 && HasArchiveSignature(std::span(head.data(), static_cast<std::size_t>(n)));
}

ArchiveContents ReadArchive(const fs::path& file, const ArchiveLimits& limits) {
    Reader reader(file.string(), limits);
    // Each reader opens the file anew, and must find the file the first one found; libarchive
    // reads the descriptor (seeking where the format needs it) and leaves closing it to us.
    std::mutex mutex;
    std::vector<int> descriptors;
    std::optional<struct stat> first;
    ArchiveContents contents = reader.Read([&](struct archive* a) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            archive_set_error(a, err, "%s", std::strerror(err));
            return ARCHIVE_FATAL;
        }
        struct stat st {};
        const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        std::lock_guard lock(mutex);
        descriptors.push_back(fd);
        if (!plain) {
            archive_set_error(a, EINVAL, "not a plain file");
            return ARCHIVE_FATAL;
        }
        if (!first) {
            first = st;
        } else if (st.st_dev != first->st_dev || st.st_ino != first->st_ino || st.st_size != first->st_size ||
                   st.st_mtim.tv_sec != first->st_mtim.tv_sec ||
                   st.st_mtim.tv_nsec != first->st_mtim.tv_nsec) {
            archive_set_error(a, ESTALE, "the archive changed while it was read");
            return ARCHIVE_FATAL;
        }
        return archive_read_open_fd(a, fd, 65536);
    });
    for (int fd : descriptors)
        ::close(fd);
    if (first)
        contents.Folder->SetStamp(static_cast<std::int64_t>(first->st_mtim.tv_sec) * 1'000'000'000 +
                                  first->st_mtim.tv_nsec);
    return contents;
}

ArchiveContents ReadArchive(std::span<const std::uint8_t> bytes, const std::string& shown,
                            const ArchiveLimits& limits) {
    Reader reader(shown, limits);
    return reader.Read(
        [&](struct archive* a) { return archive_read_open_memory(a, bytes.data(), bytes.size()); });
}

std::vector<std::string> LevelFoldersIn(const MemoryFolder& folder) {
    std::vector<std::string> found;
    for (const std::string& path : folder.Folders()) {
        const auto* entries = folder.Entries(path);
        if (!entries) continue;
        for (const auto& entry : *entries)
            if (!entry.Folder && LowerExtension(fs::path(entry.Name)) == ".slb") {
                found.push_back(path);
                break;
            }
    }
    return found;
}

MountedArchive MountArchive(const fs::path& file, const ArchiveLimits& limits) {
    MountedArchive mounted;
    std::error_code ec;
    mounted.Root = fs::absolute(file, ec).lexically_normal();
    if (ec) mounted.Root = file.lexically_normal();
    ArchiveContents contents = ReadArchive(file, limits);
    mounted.Warnings = std::move(contents.Warnings);
    mounted.Opened = contents.Opened;
    if (!contents.Opened) return mounted;
    for (const std::string& folder : LevelFoldersIn(*contents.Folder))
        mounted.LevelFolders.push_back(folder.empty() ? mounted.Root : mounted.Root / folder);
    MountFolder(mounted.Root, std::move(contents.Folder));
    return mounted;
}

std::string SizeText(std::uint64_t bytes) {
    static constexpr const char* Units[] = {"KiB", "MiB", "GiB", "TiB"};
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    int unit = 0;
    std::uint64_t size = 1024;
    while (unit < 3 && bytes >= size * 1024) {
        size *= 1024;
        ++unit;
    }
    if (bytes % size == 0) return std::to_string(bytes / size) + " " + Units[unit];
    const std::uint64_t tenths = (bytes * 10 + size / 2) / size;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + Units[unit];
}

std::optional<std::uint64_t> ParseSize(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 15) return std::nullopt;
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < digits; ++i)
        number = number * 10 + static_cast<std::uint64_t>(text[i] - '0');
    std::string unit = AsciiLowerCopy(text.substr(digits));
    if (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
    std::uint64_t scale = 0;
    if (unit.empty() || unit == "b")
        scale = 1;
    else if (unit == "k" || unit == "kb" || unit == "kib")
        scale = std::uint64_t{1} << 10;
    else if (unit == "m" || unit == "mb" || unit == "mib")
        scale = std::uint64_t{1} << 20;
    else if (unit == "g" || unit == "gb" || unit == "gib")
        scale = std::uint64_t{1} << 30;
    else if (unit == "t" || unit == "tb" || unit == "tib")
        scale = std::uint64_t{1} << 40;
    else
        return std::nullopt;
    if (number == 0 || number > (std::uint64_t{1} << 50) / scale) return std::nullopt;
    return number * scale;
}

} // namespace gg
