/*
 * Writes zip, 7z and tar.gz archives with libarchive from a list of items, and builds such a list
 * from a folder on disk. WriteArchive splits the items by whether they need zip encryption; each
 * group goes through WriteItems, which opens one archive and passes the items in order to
 * WriteItem. When a zip needs encrypted items, two temporary zips are written and JoinZips merges
 * their bytes. A failed header, open or close becomes a std::runtime_error through Check.
 */
#include "archive_writer.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <fstream>
#include <iterator>
#include <locale.h>
#include <stdexcept>
#include <tuple>

namespace gg::test {

namespace {

// The writer converts names from the thread's locale: a UTF-8 one stores UTF-8 names as
// such (with zip's UTF-8 flag), the C one stores bytes as they are and without the flag.
class ThreadLocale {
public:
    explicit ThreadLocale(bool utf8) {
        // Both locales are made once and kept for the life of the program. newlocale gives null
        // for a locale the system lacks; the thread's locale is then left as it was.
        static const locale_t utf8Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        static const locale_t cLocale = newlocale(LC_CTYPE_MASK, "C", locale_t{});
        // uselocale returns the locale it replaces, which is not null even for the global one, so
        // a null previous_ means that nothing was switched and nothing needs restoring.
        if (locale_t chosen = utf8 ? utf8Locale : cLocale) previous_ = uselocale(chosen);
    }
    ~ThreadLocale() {
        if (previous_) uselocale(previous_);
    }

private:
    locale_t previous_{};
};

// libarchive's codes get more negative as trouble grows, so warnings pass here, while failed and
// fatal results throw.
void Check(struct archive* a, int r, const std::string& what) {
    if (r < ARCHIVE_WARN)
        throw std::runtime_error(what + ": " + (archive_error_string(a) ? archive_error_string(a) : "?"));
}

void WriteItem(struct archive* a, const ArchiveItem& item) {
    // Held until the function returns, so that the name is still converted under this locale when
    // the header is written.
    ThreadLocale locale(item.Utf8Name);
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.Name.c_str());
    archive_entry_set_mtime(entry, 1'700'000'000, 0);
    using T = ArchiveItem::Type;
    switch (item.Kind) {
    case T::Folder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        archive_entry_set_perm(entry, 0755);
        break;
    case T::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, item.Target.c_str());
        archive_entry_set_perm(entry, 0777);
        break;
    case T::Hardlink:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, item.Target.c_str());
        archive_entry_set_perm(entry, 0644);
        break;
    case T::Device:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdev(entry, 0x0101);
        archive_entry_set_perm(entry, 0644);
        break;
    case T::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // The header states the size before any data follows, so this choice between Zeros and
        // Data must match the one made when the data is written below.
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.Zeros ? item.Zeros : item.Data.size()));
        break;
    }
    int r = archive_write_header(a, entry);
    // Freed before the result is checked, so a throw from Check does not leak the entry.
    archive_entry_free(entry);
    Check(a, r, "header of " + item.Name);
    if (item.Kind != T::File) return;
    if (item.Zeros) {
        // One buffer of 1 MiB serves the whole run, so huge entries need little memory: 2,500,000
        // zeros go out as 1,048,576, 1,048,576 and 402,848 bytes.
        const std::string zeros(1 << 20, '\0');
        for (std::uint64_t left = item.Zeros; left > 0;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
            // The result is the number of bytes taken, or negative on an error; a short write and
            // a failure both differ from n.
            if (archive_write_data(a, zeros.data(), n) != static_cast<la_ssize_t>(n))
                throw std::runtime_error("data of " + item.Name);
            left -= n;
        }
    } else if (!item.Data.empty() && archive_write_data(a, item.Data.data(), item.Data.size()) !=
                                         static_cast<la_ssize_t>(item.Data.size())) {
        throw std::runtime_error("data of " + item.Name + ": " + archive_error_string(a));
    }
}

void WriteItems(const fs::path& file, ArchiveKind kind, const std::vector<ArchiveItem>& items, bool encrypted,
                bool store) {
    struct archive* a = archive_write_new();
    switch (kind) {
    case ArchiveKind::Zip:
        archive_write_set_format_zip(a);
        // Zeros compress fast at the lowest level; the tests' archives need no smaller size.
        archive_write_set_format_option(a, "zip", "compression-level", "1");
        if (store) archive_write_set_format_option(a, "zip", "compression", "store");
        break;
    case ArchiveKind::SevenZip:
        archive_write_set_format_7zip(a);
        break;
    case ArchiveKind::TarGz:
        archive_write_set_format_pax_restricted(a);
        archive_write_add_filter_gzip(a);
        break;
    }
    // These are options of the zip format, so `encrypted` goes only with ArchiveKind::Zip;
    // WriteArchive fills its encrypted list for that kind alone.
    if (encrypted) {
        archive_write_set_format_option(a, "zip", "encryption", "traditional");
        archive_write_set_passphrase(a, "secret");
    }
    try {
        Check(a, archive_write_open_filename(a, file.c_str()), "open " + file.string());
        for (const ArchiveItem& item : items)
            WriteItem(a, item);
        // Closing writes what completes the archive, such as a zip's central directory, so its
        // result is checked before the writer is freed.
        Check(a, archive_write_close(a), "close " + file.string());
    } catch (...) {
        archive_write_free(a);
        throw;
    }
    archive_write_free(a);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian number of up to 4 bytes by starting at the highest one: 50 4B 05 06 gives
// 0x06054b50. A position past the end throws std::out_of_range.
std::uint32_t Get(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s.at(at + static_cast<std::size_t>(i)));
    return v;
}

// The inverse of Get: 0x0102 in 2 bytes is stored as 02 01. It overwrites in place, and bits that
// do not fit in `bytes` are dropped.
void Put(std::string& s, std::size_t at, int bytes, std::uint32_t v) {
    for (int i = 0; i < bytes; ++i, v >>= 8)
        s.at(at + static_cast<std::size_t>(i)) = static_cast<char>(v & 0xFF);
}

// libarchive encrypts all of a zip or nothing: a zip of both is two zips made one, their
// entries and central directories laid end to end, the second's offsets moved.
void JoinZips(const fs::path& plainFile, const fs::path& encryptedFile, const fs::path& out) {
    const std::string a = ReadAll(plainFile), b = ReadAll(encryptedFile);
    // Finds the end record, the last 22 bytes of a zip without a comment, and returns the central
    // directory's offset, its size and the number of entries.
    auto parts = [](const std::string& z) {
        const std::size_t end = z.size() - 22; // libarchive writes no comment
        if (Get(z, end, 4) != 0x06054b50) throw std::runtime_error("no end of central directory");
        return std::tuple(Get(z, end + 16, 4), Get(z, end + 12, 4), Get(z, end + 10, 2));
    };
    auto [aDir, aDirSize, aCount] = parts(a);
    auto [bDir, bDirSize, bCount] = parts(b);
    std::string bCentral = b.substr(bDir, bDirSize);
    // Each directory header has 46 fixed bytes, then a name, an extra field and a comment whose
    // lengths stand at 28, 30 and 32. The entry's offset at 42 grows by aDir, because b's entries
    // land right behind a's: with aDir 1000, offset 0 becomes 1000.
    for (std::size_t at = 0; at < bCentral.size();) {
        Put(bCentral, at + 42, 4, Get(bCentral, at + 42, 4) + aDir);
        at += 46 + Get(bCentral, at + 28, 2) + Get(bCentral, at + 30, 2) + Get(bCentral, at + 32, 2);
    }
    std::string joined = a.substr(0, aDir) + b.substr(0, bDir) + a.substr(aDir, aDirSize) + bCentral;
    std::string end = a.substr(a.size() - 22);
    // The end record of a is reused. It holds the entry count twice, for this disk and in total,
    // and both must be the sum; the joined directory starts after both sets of entries, at aDir +
    // bDir.
    Put(end, 8, 2, aCount + bCount);
    Put(end, 10, 2, aCount + bCount);
    Put(end, 12, 4, aDirSize + bDirSize);
    Put(end, 16, 4, aDir + bDir);
    std::ofstream(out, std::ios::binary) << joined << end;
}

} // namespace

const char* ArchiveExtension(ArchiveKind kind) {
    switch (kind) {
    case ArchiveKind::Zip:
        return ".zip";
    case ArchiveKind::SevenZip:
        return ".7z";
    case ArchiveKind::TarGz:
        return ".tar.gz";
    }
    return "";
}

void WriteArchive(const fs::path& file, ArchiveKind kind, const std::vector<ArchiveItem>& items, bool store) {
    std::vector<ArchiveItem> plain, encrypted;
    // Encrypted has no effect outside zip. Each group keeps the items' order, but in a mixed zip
    // the plain ones come first.
    for (const ArchiveItem& item : items)
        (item.Encrypted && kind == ArchiveKind::Zip ? encrypted : plain).push_back(item);
    if (encrypted.empty()) return WriteItems(file, kind, items, false, store);
    const fs::path plainFile = file.string() + ".plain", encryptedFile = file.string() + ".encrypted";
    WriteItems(plainFile, kind, plain, false, store);
    WriteItems(encryptedFile, kind, encrypted, true, store);
    JoinZips(plainFile, encryptedFile, file);
    fs::remove(plainFile);
    fs::remove(encryptedFile);
}

std::vector<ArchiveItem> FolderItems(const fs::path& folder, const std::string& prefix) {
    std::vector<ArchiveItem> items;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string inside = fs::relative(entry.path(), folder).generic_string();
        ArchiveItem item(prefix.empty() ? inside : prefix + "/" + inside);
        if (entry.is_directory()) {
            item.Kind = ArchiveItem::Type::Folder;
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            item.Data.assign(std::istreambuf_iterator<char>(in), {});
        }
        items.push_back(std::move(item));
    }
    // Directory iteration has no fixed order; sorting makes the list repeatable and puts a folder
    // before its contents, as "a" sorts before "a/b".
    std::sort(items.begin(), items.end(),
              [](const ArchiveItem& a, const ArchiveItem& b) { return a.Name < b.Name; });
    return items;
}

} // namespace gg::test
