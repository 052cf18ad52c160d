/*
 * Checks the text file helpers on real files under the temporary folder. The writer must produce
 * CP1252 records with CRLF ends and raise on errors. The reader must split lines at every kind of
 * line end and decode every byte. ReadFileBytes must refuse anything that is not a regular file
 * within kMaxReadFileBytes. Each test removes the files it creates.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"

using namespace korva;

namespace {
// Names are fixed per test, not unique, so two runs at the same time would share them.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("korva_") + name)).string();
}
}  // namespace

TEST(TextFile, WritesCp1252RecordsEndingInCrLf) {
    const std::string path = TempPath("writer.txt");
    {
        TextFileWriter w(path);
        w.WriteLine("AÇÃO Nº 5ª");
        w.Write("€");
        w.WriteLine("→");
        w.Close();
    }
    // Ten characters and a CRLF make 12 bytes; then come "€", a "?" for "→" (which CP1252 cannot
    // hold) and a CRLF, giving 16 bytes, where the appended record starts.
    EXPECT_EQ(ReadFileBytes(path), "A\xC7\xC3O N\xBA 5\xAA\r\n\x80?\r\n");
    TextFileWriter::Append(path).WriteLine("x");
    EXPECT_EQ(ReadFileBytes(path).substr(16), "x\r\n");
    std::remove(path.c_str());
}

// /dev/full opens but refuses every write, so the failure comes at WriteLine; a missing folder
// fails already in the constructor.
TEST(TextFile, AFailedWriteRaisesAtThePiece) {
    TextFileWriter w("/dev/full");
    EXPECT_THROW(w.WriteLine("000001"), IoError);
    EXPECT_THROW(TextFileWriter("/nonexistent/dir/file.txt"), IoError);
}

// A lone CR, a LF and a CRLF each end a line; a final line end adds no empty line, and lines are
// counted from 0.
TEST(TextFile, ReadsLinesAtEveryLineEnd) {
    auto r = TextFileReader::FromBytes("a\r\nb\nc\rd\r\n\r\ne");
    ASSERT_EQ(r.LineCount(), 6u);
    EXPECT_EQ(r.Line(2), "c");
    EXPECT_EQ(r.Line(4), "");
    EXPECT_EQ(r.Line(5), "e");
    EXPECT_EQ(TextFileReader::FromBytes("").LineCount(), 0u);
    EXPECT_EQ(TextFileReader::FromBytes("a\r\n").LineCount(), 1u);
    // Every end, after lines longer than a search's word, and at the edges.
    const std::string longa(70, 'x');
    // "\r\r\n" is a lone CR followed by a CRLF, giving two empty lines; "\n\r" is two line ends
    // the other way round, not one.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } casos[] = {
        {"\n", {""}},
        {"\r", {""}},
        {"\r\r\n", {"", ""}},
        {"\n\r", {"", ""}},
        {longa + "\r" + longa + "\n" + longa, {longa, longa, longa}},
        {longa + "\r\n\r\n" + longa + "\r", {longa, "", longa}},
        {"a\rb\rc\n", {"a", "b", "c"}},
    };
    for (const auto& c : casos) {
        const auto lido = TextFileReader::FromBytes(c.bytes);
        std::vector<std::string> linhas;
        for (std::size_t i = 0; i < lido.LineCount(); ++i) linhas.push_back(lido.Line(i));
        EXPECT_EQ(linhas, c.lines) << c.bytes.size() << " bytes";
    }
}

// Bytes that CP1252 leaves undefined decode to the code points of the same value, so no byte is
// lost or replaced.
TEST(TextFile, DecodesEveryByteIncludingTheUndefinedOnes) {
    auto r = TextFileReader::FromBytes("\x81\x8D\x8F\x90\x9D\xC7");
    EXPECT_EQ(r.Line(0), "\u0081\u008D\u008F\u0090\u009D\u00C7");
    EXPECT_THROW(TextFileReader("/nonexistent/file"), IoError);
    EXPECT_THROW(TextFileReader("/"), IoError);  // a folder cannot be read
}

// A device, a pipe or a folder has no end a reader could wait for; a file past
// the limit is no bank or bureau file. Each is refused at once, by its name.
TEST(TextFile, OnlyARegularFileUpToTheLimitIsRead) {
    const std::string fifo = TempPath("fifo");
    // mkfifo fails on an existing path, so any leftover is removed first.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string grande = TempPath("grande.ret");
    {
        TextFileWriter w(grande);
        w.Close();
    }
    // One byte past the limit is the smallest size refused for its size alone.
    std::filesystem::resize_file(grande, kMaxReadFileBytes + 1);  // sparse: nothing is written
    struct Caso {
        std::string path;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"/dev/zero", "não é um arquivo comum"},
        {"/dev/null", "não é um arquivo comum"},
        {fifo, "não é um arquivo comum"},
        {"/", "não é um arquivo comum"},
        {grande, "passa do tamanho máximo de 1 GiB"},
    };
    for (const Caso& c : casos) {
        try {
            ReadFileBytes(c.path);
            ADD_FAILURE() << c.path;
        } catch (const IoError& e) {
            // The message must hold the path in single quotes, followed by the reason.
            EXPECT_NE(std::string(e.what()).find("'" + c.path + "' " + c.mensagem), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(TextFileReader("/dev/zero"), IoError);
    std::remove(fifo.c_str());
    std::remove(grande.c_str());
}
