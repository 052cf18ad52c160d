// Appends and posts 1,000,000 rows of 20 columns to a memory table, then reads
// them back, every value through FieldByName. Prints rows a second each way and
// the peak resident memory against the size of the data itself.
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/data/memtable.h"

using namespace korva::data;

namespace {


// A column's name, type and size; the size matters only for strings, where it caps the text
// written, and is 0 for the rest.
struct Column {
    std::string_view name;
    FieldType type;
    int size;
};
// A return row's mix: texts, whole numbers, amounts and dates.
constexpr Column kColumns[] = {
    {"SEU_NUMERO", FieldType::String, 20},      {"NOSSO_NUMERO", FieldType::String, 20},
    {"NUMERO_TITULO", FieldType::String, 20},   {"MOTIVO_REJEICAO", FieldType::String, 60},
    {"OBS_IMPORTACAO", FieldType::String, 60},  {"DIGITO_AGENCIA", FieldType::String, 2},
    {"LINHA", FieldType::Int32, 0},             {"CODIGO_OCORRENCIA", FieldType::Int16, 0},
    {"CODIGO_EMPRESA", FieldType::Int32, 0},    {"CARTEIRA_BANCO", FieldType::Int16, 0},
    {"VENCIDO", FieldType::Int8, 0},            {"EXECUTA_RET_INSTRUCAO", FieldType::Int8, 0},
    {"SEQUENCIAL_TITULO_RECEBER", FieldType::Int64, 0},
    {"SEQUENCIAL_CONTA_CORRENTE", FieldType::Int64, 0},
    {"VALOR_PAGO", FieldType::Float, 0},        {"VALOR_DESPESA", FieldType::Float, 0},
    {"VALOR_TITULO", FieldType::Float, 0},      {"VALOR_DESCONTO", FieldType::Float, 0},
    {"DATA_MOVIMENTO", FieldType::DateTime, 0}, {"DATA_CREDITO", FieldType::DateTime, 0},
};
// The element count of kColumns, used by both loops as the column count.
constexpr int kCols = sizeof kColumns / sizeof kColumns[0];
static_assert(kCols == 20);

// Wall time and this process's processor time: the machine is shared, so the
// processor time is the steadier figure.
struct Clock {
    // Both readings are taken when a Clock is built, so one declared just before a loop times from
    // there on.
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
    // Processor seconds used by all threads of this process, whole seconds joined to nanoseconds.
    static double CpuSeconds() {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    }
    double Wall() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(); }
    double Cpu() const { return CpuSeconds() - cpu; }
};

double PeakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Bytes a value of the type adds to the raw figure: Int8 1, Int16 2, Int32 4, any other type 8;
// main calls it only in the integer branch.
int ByteWidth(FieldType t) {
    switch (t) {
        case FieldType::Int8: return 1;
        case FieldType::Int16: return 2;
        case FieldType::Int32: return 4;
        default: return 8;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The row count may be given for a quick run (under a profiler, say).
    const int kRows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    // A pool of texts of varied length, so that making them is not measured.
    std::vector<std::string> texts;
    // Each entry is TIT, then i times 7919, then i % 13 X's: i = 2 gives TIT15838XX.
    for (int i = 0; i < 4096; ++i) texts.push_back("TIT" + std::to_string(i * 7919) + std::string(i % 13, 'X'));

    // Peak resident memory before the table exists, the base its growth is measured from.
    const double rssBefore = PeakRssMiB();
    MemTable t;
    for (const Column& c : kColumns) t.FieldDefs().Add(c.name, c.type, c.size);
    t.CreateDataSet();

    double rawBytes = 0;
    Clock writeClock;
    for (int r = 0; r < kRows; ++r) {
        t.Append();
        for (int c = 0; c < kCols; ++c) {
            // The field is found by name for every value, so that lookup is part of what the write
            // loop times.
            Field& f = t.FieldByName(kColumns[c].name);
            switch (kColumns[c].type) {
                case FieldType::String: {
                    // (r + c) & 4095 is (r + c) modulo 4096, the pool's size, so neighbouring rows
                    // and columns draw different texts: row 4095, column 1 wraps to entry 0.
                    const std::string& s = texts[static_cast<std::size_t>((r + c) & 4095)];
                    // Cut to the column's size: in DIGITO_AGENCIA, size 2, TIT15838XX is written
                    // as TI.
                    std::string_view v = std::string_view(s).substr(0, static_cast<std::size_t>(kColumns[c].size));
                    f.SetAsString(v);
                    rawBytes += static_cast<double>(v.size());
                    break;
                }
                case FieldType::Float: f.SetAsFloat(r * 0.01 + c); rawBytes += 8; break;
                case FieldType::DateTime: f.SetAsDateTime(45000 + r % 400); rawBytes += 8; break;
                default:
                    // (r + c) % 100 stays within 0 to 99, which fits even the Int8 columns.
                    f.SetAsInteger((r + c) % 100);
                    rawBytes += ByteWidth(kColumns[c].type);
            }
        }
        t.Post();
    }
    // Both clocks are read before PeakRssMiB, so the memory call stays outside the timing.
    const double writeSecs = writeClock.Wall(), writeCpu = writeClock.Cpu();
    const double rssAfterWrite = PeakRssMiB();

    double checksum = 0;
    std::size_t textBytes = 0;
    Clock readClock;
    // The walk from First until Eof reads each posted row once.
    for (t.First(); !t.Eof(); t.Next()) {
        for (int c = 0; c < kCols; ++c) {
            const Field& f = t.FieldByName(kColumns[c].name);
            switch (kColumns[c].type) {
                case FieldType::String: textBytes += f.AsString().size(); break;
                case FieldType::Float:
                // Amounts and dates are both read as floating point; the checksum and textBytes
                // are printed, so every read value reaches the output.
                case FieldType::DateTime: checksum += f.AsFloat(); break;
                default: checksum += static_cast<double>(f.AsInteger());
            }
        }
    }
    const double readSecs = readClock.Wall(), readCpu = readClock.Cpu();

    std::printf("rows: %d, columns: %d (%d read or written a row each way)\n", t.RecordCount(), kCols, kCols);
    std::printf("append+post: %.2f s wall, %.0f rows/s; %.2f s processor, %.0f rows/s\n", writeSecs,
                kRows / writeSecs, writeCpu, kRows / writeCpu);
    std::printf("read back:   %.2f s wall, %.0f rows/s; %.2f s processor, %.0f rows/s\n", readSecs,
                kRows / readSecs, readCpu, kRows / readCpu);
    std::printf("             (checksum %.0f, %zu text bytes)\n", checksum, textBytes);
    std::printf("raw data:    %.1f MiB\n", rawBytes / (1024.0 * 1024.0));
    // The maximum resident size only rises, so after minus before is how far the peak climbed
    // while the table was filled; the read loop is not included.
    std::printf("peak RSS:    %.1f MiB for the table (%.1f MiB before, %.1f MiB after)\n",
                rssAfterWrite - rssBefore, rssBefore, rssAfterWrite);
    return 0;
}
