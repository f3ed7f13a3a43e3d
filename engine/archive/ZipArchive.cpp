/*
 * Reads zip archives from memory and writes new ones to disk, both through libzip. Open checks the
 * entry count, names and declared sizes before it hands out a reader, so the reader's other
 * methods can rely on an open archive. Read then compares what an entry really inflates to with
 * its declared size. Failures come back as a null, empty or false result with the reason in the
 * caller's error string.
 */
#include "engine/archive/ZipArchive.h"

#include <zip.h>

namespace engine {

struct ZipReader::Impl {
    std::string bytes;  // libzip reads from this buffer for the archive's whole life
    zip_t* archive = nullptr;
    ZipLimits limits;
    // The destructor body runs before the members are destroyed, so the archive is discarded while
    // bytes still exists. The pointer is null when Open gave up before libzip accepted the buffer.
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

ZipReader::ZipReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipReader::~ZipReader() = default;

// Walks the name one slash-separated part at a time and refuses a part that is exactly two dots:
// "a/../b" fails, while "a..b/c" passes. Backslashes and colons are refused anywhere, which also
// rules out drive prefixes such as "C:".
bool ZipReader::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::unique_ptr<ZipReader> ZipReader::Open(std::string bytes, std::string& error, ZipLimits limits) {
    auto impl = std::make_unique<Impl>();
    // The bytes must be in their final place before libzip is given a pointer to them; from here
    // on the Impl is passed along by pointer and the string stays put.
    impl->bytes = std::move(bytes);
    impl->limits = limits;
    if (impl->bytes.empty()) {
        error = "empty archive";
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to free the buffer, which remains owned by the Impl.
    zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &zerr);
    if (!source) {
        error = std::string("cannot read archive: ") + zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return nullptr;
    }
    impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!impl->archive) {
        error = std::string("not a zip archive: ") + zip_error_strerror(&zerr);
        // A successful open takes over the source, so it is freed by hand just on this failing
        // path. Later early returns leave the clean-up to the Impl's destructor.
        zip_source_free(source);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    zip_int64_t count = zip_get_num_entries(impl->archive, 0);
    // The sign is tested first, because a count of -1 cast to unsigned would turn into a huge
    // number.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "archive has " + std::to_string(count) + " entries, more than " +
                std::to_string(limits.maxEntries);
        return nullptr;
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The valid bits matter as well as the return code: libzip fills in the fields it knows,
        // and the checks below need both name and size.
        if (zip_stat_index(impl->archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            error = "archive entry " + std::to_string(i) + " cannot be read";
            return nullptr;
        }
        std::string_view name(st.name);
        if (!IsSafeName(name)) {
            error = "archive entry name \"" + std::string(name) + "\" leaves the archive";
            return nullptr;
        }
        if (st.size > limits.maxEntryBytes) {
            error = "archive entry " + std::string(name) + " declares " + std::to_string(st.size) +
                    " bytes, more than " + std::to_string(limits.maxEntryBytes);
            return nullptr;
        }
        // Adding after the per-entry check keeps each step small. With the default limits three
        // entries of 16 MiB reach exactly 48 MiB and pass, and one more byte is refused.
        total += st.size;
        if (total > limits.maxTotalBytes) {
            error = "archive declares more than " + std::to_string(limits.maxTotalBytes) + " bytes in all";
            return nullptr;
        }
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(impl)));
}

std::vector<std::string> ZipReader::names() const {
    std::vector<std::string> out;
    zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* n = zip_get_name(impl_->archive, static_cast<zip_uint64_t>(i), 0))
            out.emplace_back(n);
    return out;
}

// The view need not end in a NUL, so it is copied into a string for libzip. With no flags the
// match is exact, including case.
bool ZipReader::Has(std::string_view name) const {
    return zip_name_locate(impl_->archive, std::string(name).c_str(), 0) >= 0;
}

std::optional<std::string> ZipReader::Read(std::string_view name, std::string& error) const {
    std::string key(name);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(impl_->archive, key.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = "archive has no entry " + key;
        return std::nullopt;
    }
    if (st.size > impl_->limits.maxEntryBytes) {
        error = "archive entry " + key + " is too large";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(impl_->archive, key.c_str(), 0);
    if (!file) {
        error = "cannot open archive entry " + key + ": " + zip_strerror(impl_->archive);
        return std::nullopt;
    }
    // Read one byte past the declared size so an entry that inflates to more than it claims is
    // caught rather than trusted.
    std::string out(static_cast<std::size_t>(st.size) + 1, '\0');
    std::size_t got = 0;
    bool failed = false;
    // One zip_fread may deliver less than asked, so the loop goes on until the buffer is full or
    // the entry ends. For a declared size of 10 the buffer holds 11: an entry of 12 bytes stops at
    // 11 and one of 8 stops at 8, and both differ from 10.
    while (got < out.size()) {
        zip_int64_t n = zip_fread(file, out.data() + got, out.size() - got);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // The message belongs to the open file, so it has to be copied before zip_fclose releases it.
    if (failed) error = "archive entry " + key + " is damaged: " + zip_file_strerror(file);
    zip_fclose(file);
    if (failed) return std::nullopt;
    if (got != st.size) {
        error = "archive entry " + key + " holds " + std::to_string(got) + " bytes, not the " +
                std::to_string(st.size) + " it declares";
        return std::nullopt;
    }
    out.resize(got);
    return out;
}

// Entries are only queued in the loop; the archive is written out by zip_close. A name that occurs
// twice keeps its last content, because of the overwrite flag.
bool ZipWriter::WriteFile(const std::string& path, const std::vector<Entry>& entries, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t zerr;
        zip_error_init_with_code(&zerr, code);
        error = "cannot create " + path + ": " + zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return false;
    }
    for (const auto& [name, content] : entries) {
        // libzip reads the buffer at close time; the entries outlive the archive here.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes the source over only when the add succeeds, so after a failed add it is
            // still ours to free.
            if (source) zip_source_free(source);
            error = "cannot add " + name + ": " + zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        error = "cannot write " + path + ": " + zip_strerror(archive);
        // A failed zip_close leaves the archive allocated, so it is discarded, after its error
        // text has been copied.
        zip_discard(archive);
        return false;
    }
    return true;
}

}  // namespace engine
