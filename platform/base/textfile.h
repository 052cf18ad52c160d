#pragma once
// CP1252 text files, the form of every file the library exchanges. Text goes
// in and comes out as UTF-8; the bytes on disk are CP1252.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korva {

// Creates or replaces a file and writes it piece by piece. Every piece is
// written at once and checked, so a failure raises IoError at the piece that
// failed and the caller knows how far the file got.
class TextFileWriter {
public:
    // A file created here has mode 0666 less the umask, as every tool makes
    // its files.
    explicit TextFileWriter(const std::string& path);  // raises IoError
    // Opens for appending, creating the file when missing.
    static TextFileWriter Append(const std::string& path);
    // Creates path as a new file of exactly this mode (the umask not
    // applied), or without a mode of 0666 less the umask; nullopt when
    // something is at path already. A new file is not truncated, so closing
    // it starts no early flush of what was written.
    static std::optional<TextFileWriter> CreateNew(const std::string& path, std::optional<unsigned> mode);
    // A new file, of the mode as above, in path's folder, with no name until
    // Link gives it one: if the program ends before that, nothing of it is
    // left. Messages name path. nullopt where the system cannot make such a
    // file (the folder's filesystem, no /proc).
    static std::optional<TextFileWriter> CreateUnnamed(const std::string& path, std::optional<unsigned> mode);
    // Gives a file from CreateUnnamed the name path (in its folder); false
    // when something is at path already.
    bool Link(const std::string& path);
    TextFileWriter(TextFileWriter&& other) noexcept;
    TextFileWriter& operator=(TextFileWriter&&) = delete;
    TextFileWriter(const TextFileWriter&) = delete;
    ~TextFileWriter();

    void Write(std::string_view text);
    // Bytes already in CP1252, written as they are (a writer that builds its
    // records in the file's bytes).
    void WriteBytes(std::string_view bytes);
    // A record: the text and CR LF (the last record of a file included).
    void WriteLine(std::string_view text);
    void Close();  // raises IoError; closing twice does nothing
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

private:
    TextFileWriter(const std::string& path, int flags);
    std::string ProcPath() const;
    std::string path_;
    int fd_ = -1;
    std::string buffer_;
};

// Reads a whole text file as lines. A line ends at CR LF, LF or CR; a last line
// without an end is still a line; an empty file has none.
class TextFileReader {
public:
    explicit TextFileReader(const std::string& path);  // raises IoError
    // From bytes already read (for callers that sniff an encoding first).
    static TextFileReader FromBytes(std::string bytes);

    std::size_t LineCount() const { return lines_.size(); }
    std::vector<std::string> Lines() const;
    // 0-based; the line decoded from CP1252 to UTF-8.
    std::string Line(std::size_t i) const;
    // The line's raw bytes, for readers of other encodings.
    std::string_view RawLine(std::size_t i) const {
        return std::string_view(bytes_).substr(lines_[i].first, lines_[i].second);
    }

private:
    TextFileReader() = default;
    void Split(std::string bytes);
    // The file's bytes once, and where each line is in them: a large return
    // file is not held twice.
    std::string bytes_;
    std::vector<std::pair<std::size_t, std::size_t>> lines_;
};

// Far above any bank or bureau file: a file past it is not one.
inline constexpr std::uint64_t kMaxReadFileBytes = std::uint64_t{1} << 30;

// The whole content of a file, raw. Only a regular file of at most
// kMaxReadFileBytes is read; anything else raises IoError, as does a failed
// open or read.
std::string ReadFileBytes(const std::string& path);

}  // namespace korva
