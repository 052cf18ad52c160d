// Imports a clients file of 100,000 lines and a portfolio-manager file of
// 10,000 companies (each with its groups) into a batch of a database file,
// as the import dialog does: both files checked and converted first, then
// the writes inside one transaction. Prints lines a second and peak memory.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "boavista/arquivo_clientes.h"
#include "boavista/gerenciador_carteira.h"
#include "boavista/importacao_retorno.h"
#include "boavista/texto_arquivos.h"
#include "frame/global_library.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"

namespace {

using namespace korva;
using Clock = std::chrono::steady_clock;


// Zero-pads 10000000 + i to 14 digits, so i = 5 gives 00000010000005; the seeding and both files
// call it, which is how their lines meet on the same CNPJ.
std::string Cnpj(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%014d", 10000000 + i);
    return b;
}

std::string Pad(const std::string& s, std::size_t n) { return utf8::PadRight(s, n); }

// One fixed-width client line: each field padded to its width in turn, literal runs of dates and
// flags between them, with i as the client's number and, through Cnpj(i), its CNPJ.
std::string LinhaClientes(int i) {
    std::string l;
    l += Pad(std::to_string(i), 11);
    l += Pad("  000123", 11);
    l += Pad("CARTEIRA PRINCIPAL", 30);
    l += Cnpj(i);
    l += Pad("EMPRESA " + std::to_string(i) + " COMÉRCIO LTDA", 55);
    l += Pad("INT-" + std::to_string(i), 15);
    l += Pad("", 15);
    l += "B2C3150120240102202401032024SNS01012023";
    l += Pad("777", 11);
    l += "A1A2A3B1B2B3C1C2C3D1D2D3";
    l += Pad("", 26);
    return l;
}

// One company as a run of @-tagged fields (a two-character tag, then its value), with the repeated
// groups added by the loops below; the line ends with a bare @.
std::string LinhaGerenciador(int i) {
    std::string l = "@00" + std::to_string(i) + "@01" + Cnpj(i) + "@0201022024@03103015@04EMPRESA " +
                    std::to_string(i) + " COMÉRCIO LTDA@05 3@09051999@0A012010@0B15012024@0D0012345@0GCOMÉRCIO"
                    "@0H00099@10RUA@11AVENIDA PAULISTA@12 1000@13SALA 1@1401310000@15SÃO PAULO@16 3550308@17SP"
                    "@W1 0750@W2 3@W3 12,5";
    for (const char* t : {"20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "2A", "2B", "U0", "U1", "U2"})
        l += std::string("@") + t + "7";
    l += "@40R$@U6 2@U7 5@U8000001234@UL000100000@UM15012024@E0 1@E1R@E2000100000@E415012024"
         "@8001@81R@82000050000@8315012024@90 0@N0 01022024@N1 0@N3BANCO@30 5@31022024";
    l += "@R0 2@R11@R212345678901@R4SOCIO UM@R51@R6 005000@R7DIRETOR@R801012020"
         "@R12@R311222333000181@R4SOCIO DOIS@R52@R6 005000@R801062021";
    l += "@S0 1@S111222333000181@S2COLIGADA@S3 1@S4010000@S5CONSELHEIRO@S615032015";
    // Twelve groups under tag V1, one a month: m = 3 gives the value 032023.
    for (int m = 1; m <= 12; ++m) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d2023", m);
        l += std::string("@V1") + b + "@V2 3@V3 10@V4000150000@V5 9000@V6 500@V7 300@V8 100@V9 100@VA 1500";
    }
    for (int k = 0; k < 5; ++k) l += "@EA05012024@EBINFORMANTE@ECR$@ED000012345";
    for (int k = 0; k < 3; ++k) l += "@8A06012024@8BR$@8C000054321@8DCAMPINAS@8E 3509502@8FSP@8G 2";
    l += "@T001012024@T1CONSULTANTE@O0INFORMAÇÃO COMPLEMENTAR UM@O0INFORMAÇÃO COMPLEMENTAR DOIS@";
    return l;
}

// ru_maxrss is the resident high-water mark, in kilobytes on Linux, so dividing by 1024 gives
// megabytes; since it never falls, a later reading holds everything before it.
double PeakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    // The clients may be given for a quick run (ctest runs it so); the
    // portfolio file has a tenth as many companies.
    const int kClientes = argc > 1 ? std::atoi(argv[1]) : 100000;
    // A tenth of the clients: 100000 gives 10000 companies.
    const int kEmpresas = kClientes / 10;
    // The process id in the folder's name keeps two runs from writing the same files.
    const auto dir = std::filesystem::temp_directory_path() / ("boavista_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string clientes = (dir / "CLIENTES_01022024.wri").string();
    const std::string gerenciador = (dir / "GERENCIADOR_01022024.txt").string();
    {
        // The clients file is UTF-8, the portfolio-manager file CP1252.
        std::FILE* f = std::fopen(clientes.c_str(), "wb");
        // Each clients line ends in CR LF.
        for (int i = 0; i < kClientes; ++i) std::fprintf(f, "%s\r\n", LinhaClientes(i).c_str());
        std::fclose(f);
        TextFileWriter g(gerenciador);
        // Companies take every tenth number, 0, 10, 20 and on, so each company's CNPJ is one the
        // seeding below gives a client.
        for (int i = 0; i < kEmpresas; ++i) g.WriteLine(LinhaGerenciador(i * 10));
        g.Close();
    }

    db::TestDatabase tdb(db::TestDatabase::Storage::File);
    Global_Library = new TGlobal_Library();
    db::Connection& c = *Global_Library->DBXConnection;
    tdb.Configure(c);
    c.AfterConnect = nullptr;
    c.Open();
    c.StartTransaction();
    // One client per even number, coded i + 1 with CNPJ Cnpj(i): of 100000 clients-file lines, the
    // 50000 even ones find a client, and so does every company of the portfolio file.
    for (int i = 0; i < kClientes; i += 2) c.Execute("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, CGC) VALUES (:1, :2)", {i + 1, Cnpj(i)});
    // The return row whose id, 1, the delete and both imports below are given.
    c.Execute("INSERT INTO KORVA_FIN.RETORNO_BOA_VISTA (ID_RETORNO_BOA_VISTA) VALUES (1)");
    c.Commit();

    // Taken after the files were written and the database seeded, so it shows how much of the
    // final peak came before the import.
    const double before = PeakMb();
    const auto s = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    // As the import dialog: both files read, checked and converted before
    // the first write; then every write inside one transaction.
    auto t0 = Clock::now();
    const std::vector<std::string> linhas_clientes = LinhasArquivoClientes(clientes);
    ValidaArquivoClientes(linhas_clientes);
    ConverteArquivoClientes(linhas_clientes);
    auto t1 = Clock::now();
    const std::vector<std::string> linhas_gerenciador = LinhasArquivoGerenciador(gerenciador);
    ValidaArquivoGerenciador(linhas_gerenciador);
    ConverteArquivoGerenciador(linhas_gerenciador);
    auto t2 = Clock::now();
    // The delete and both imports share this one transaction; the commit is timed apart from them.
    c.StartTransaction();
    ApagaDadosRetorno(1);
    ImportaArquivoClientes(linhas_clientes, 1);
    auto t3 = Clock::now();
    ImportaArquivoGerenciador(linhas_gerenciador, 1);
    auto t4 = Clock::now();
    c.Commit();
    auto t5 = Clock::now();

    // Each file's time joins its reading and checking to its storing: 1.0 s and 3.0 s for 100000
    // lines make tc 4.0 and the rate 25000 lines a second; the commit counts in neither.
    const double tc = s(t1 - t0) + s(t3 - t2), tg = s(t2 - t1) + s(t4 - t3);
    std::printf("clients file:   %d lines, %.2f s (read and check %.2f s, store %.2f s): %.0f lines/s\n", kClientes,
                tc, s(t1 - t0), s(t3 - t2), kClientes / tc);
    std::printf("portfolio file: %d companies, %.2f s (read and check %.2f s, store %.2f s): %.0f lines/s\n",
                kEmpresas, tg, s(t2 - t1), s(t4 - t3), kEmpresas / tg);
    std::printf("commit %.2f s; whole import %.2f s\n", s(t5 - t4), s(t5 - t0));
    std::printf("peak memory: %.0f MB (%.0f MB before the import)\n", PeakMb(), before);

    db::Query q(&c);
    // One row of three counts, read after the commit, to check what the imports stored.
    q.SQL().Add("SELECT (SELECT COUNT(*) FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA) I,");
    q.SQL().Add(" (SELECT COUNT(*) FROM KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART) G,");
    q.SQL().Add(" (SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_PAGTO_ULTIMO_ANO) H FROM DUAL");
    q.Open();
    std::printf("rows: %lld items, %lld reports, %lld payment rows\n", static_cast<long long>(q.Fields()[0].AsInteger()),
                static_cast<long long>(q.Fields()[1].AsInteger()), static_cast<long long>(q.Fields()[2].AsInteger()));
    q.Close();
    delete Global_Library;
    Global_Library = nullptr;
    std::filesystem::remove_all(dir);
    return 0;
}
