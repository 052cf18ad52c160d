// The host offers each remittance export the layout items its generator
// writes: the host's table (korva_host list) agrees with the descriptors.
#include <gtest/gtest.h>

#include <string>

#include "frame/export_table.h"
#include "host/exportacoes.h"
#include "host/seed/demo_cobranca.h"
#include "remessa/gerador.h"

namespace {

TEST(ItensHost, EveryGeneratorIsOfferedTheItemsItWrites) {
    int conferidos = 0;
    for (const korva::remessa::Gerador* g : korva::remessa::Geradores()) {
        std::string nome;
        for (const korva::ExportEntry& e : korva::kExportTable)
            if (e.procedure == g->procedimento) nome = std::string(e.name);
        ASSERT_FALSE(nome.empty()) << g->procedimento;
        std::uint8_t itens = g->itens;
        for (const korva::remessa::Leiaute& l : g->leiautes) itens |= l.itens;
        if (!g->le_leiaute) itens = korva::host::kTodosItens;  // one layout whatever the item
        const korva::host::Exportacao* host = nullptr;
        for (const korva::host::Exportacao& e : korva::host::kExportacoes)
            if (e.nome == nome) host = &e;
        ASSERT_NE(host, nullptr) << nome;
        EXPECT_EQ(host->tipo, korva::host::Tipo::Remessa) << nome;
        EXPECT_EQ(host->itens, itens) << nome;
        ++conferidos;
    }
    EXPECT_EQ(conferidos, 77);
}

// `korva_host list` names the bank whose demo account an export runs on, so
// a run without --bank and a run with the listed bank write the same file.
TEST(ItensHost, EveryListedBankIsTheBankOfTheExportsDemoAccount) {
    for (const korva::host::Exportacao& e : korva::host::kExportacoes) {
        if (e.tipo == korva::host::Tipo::BoaVista) continue;
        const korva::db::standin::DemoExportacao* demo = korva::db::standin::DemoDe(e.nome);
        ASSERT_NE(demo, nullptr) << e.nome;
        if (e.banco != korva::host::kQualquerBanco) {
            EXPECT_EQ(e.banco, demo->banco) << e.nome;
        }
    }
}

}  // namespace
