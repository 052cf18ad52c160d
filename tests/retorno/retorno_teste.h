#pragma once
// The return form as the host leaves it before an import, over a seeded test
// database, with a scripted user and a log folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/global_library.h"
#include "frame/log_file.h"
#include "include/korva/retorno_form.h"
#include "platform/base/utf8.h"
#include "platform/data/memtable.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "tests/support/scripted_driver.h"
#include "tests/support/retorno_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::teste {

using Campos = std::vector<std::pair<int, std::string>>;

// A record of the given length with the texts at their 1-based columns.
inline std::string Linha(const Campos& campos, std::size_t tamanho = 400) {
    std::u32string l(tamanho, U' ');
    for (const auto& [col, texto] : campos) {
        const std::u32string t = utf8::Decode(texto);
        const auto inicio = static_cast<std::size_t>(col - 1);
        if (inicio + t.size() > l.size()) l.resize(inicio + t.size(), U' ');
        l.replace(inicio, t.size(), t);
    }
    return utf8::Encode(l);
}

// A Bradesco-format detail record: account key 1, the title key, the bank's
// number, the occurrence and its date, the amount paid, the line number; the
// other fields blank unless given.
struct Detalhe {
    long long conta = 1;
    long long titulo = 0;
    std::string nosso_numero = "";
    std::string ocorrencia = "06";
    std::string data = "150324";
    long long pago_centavos = 10000;
    std::string credito = "160324";
    std::string motivos = "";
    int linha = 2;
    Campos outros = {};

    std::string Texto(std::size_t tamanho = 400) const;
};

// The host's own connection, as the host opens it for its title query:
// another connection than the library's, on the same database.
std::unique_ptr<db::Connection> ConexaoDoHost(const db::TestDatabase& tdb);

class RetornoTeste : public ::testing::Test {
protected:
    // On a database file, as the host has it.
    explicit RetornoTeste(db::TestDatabase::Storage storage = db::TestDatabase::Storage::File);
    ~RetornoTeste() override;

    // Writes the lines (CP1252, CR LF) to a file of the test folder.
    std::string Arquivo(const std::string& nome, const std::vector<std::string>& linhas);
    void Importa(void (*procedimento)(TF_ArquivoRetornoDetalhe**), const std::string& arquivo, int item = 1);
    // Every log entry written so far, in UTF-8.
    std::string Log() const;
    // An importer's messages: the refused name's warning (its first line
    // given, the second the common one) ends the call; item 0 warns and reads
    // nothing, items 2 and 3 read nothing and say nothing, item 1 reads the
    // accepted file's one detail. The bank and account check the name's
    // prefix and extension.
    void ConfereMensagens(void (*procedimento)(TF_ArquivoRetornoDetalhe**), const std::string& msg_nome,
                          const std::string& msg_layout, const std::string& recusado, const std::string& aceito);

    // The posted rows of cdsRetorno.
    int Linhas() { return cdsRetorno.RecordCount(); }
    // A column of the n-th row (1-based).
    data::Field& Coluna(int n, const char* nome) {
        cdsRetorno.SetRecNo(n);
        return cdsRetorno.FieldByName(nome);
    }

    db::TestDatabase tdb;
    LibrarySession sessao{tdb};
    db::standin::RetornoFixture fx{tdb.Admin()};
    ui::ScriptedDriver usuario;
    ui::ScopedDriver escopo{usuario};
    std::filesystem::path pasta;

    data::MemTable cdsRetorno, cdsErros, cdsLog;
    std::unique_ptr<db::Connection> host = ConexaoDoHost(tdb);
    db::Query qryLocalizaTitulo{host.get()};
    ui::Form* janela = nullptr;
    TF_ArquivoRetornoDetalhe form;
    TF_ArquivoRetornoDetalhe* referencia = &form;
};

}  // namespace korva::teste
