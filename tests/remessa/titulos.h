#pragma once
// Title rows of the form the host's title query gives them, for the generator
// tests: every column a generator here reads, with sensible defaults, one call
// a row with the columns that matter to the test overridden. The host numbers
// the rows: SEQUENCIAL_LINHA from "000002", TOTAL_LINHAS the rows plus 2.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "include/korva/remessa_form.h"
#include "platform/data/memtable.h"
#include "platform/ui/controls.h"
#include "tests/support/scripted_driver.h"

namespace korva::teste {

using Valores = std::initializer_list<std::pair<const char*, data::Variant>>;

class Titulos {
public:
    // The columns and their defaults; the value of a column left out of a row.
    static const std::vector<std::pair<std::string, data::FieldType>>& Colunas();
    static data::Variant Padrao(const std::string& coluna, int linha);

    Titulos& Linha(Valores valores = {});
    // Leaves these columns out of the query altogether.
    Titulos& SemColuna(std::string coluna);
    // A parameter of the query (the remittance's bank, CODIGO_BANCO).
    Titulos& Parametro(std::string nome, data::Variant valor);
    // Fills and opens the memory table (again, after more rows).
    data::MemTable& Tabela();

private:
    std::vector<std::map<std::string, data::Variant>> linhas_;
    std::vector<std::string> sem_;
    std::vector<std::pair<std::string, data::Variant>> parametros_;
    std::unique_ptr<data::MemTable> tabela_;
};

// The host's drawer query (Q_BradescoRegistro7) over fixed entity rows:
// opened with its parameter CNPJ, it holds the rows of that document.
class ConsultaSacador : public data::DataSet {
public:
    struct Entidade {
        std::string cnpj, endereco, cep, cidade, uf;
        std::string tipo_entidade = "J", rg_inscricao = "9012345678";
    };
    // One entity for the titles' default drawer document (98765432000110).
    ConsultaSacador();
    std::vector<Entidade> entidades;
    std::vector<std::string> documentos;  // the CNPJ of each opening

protected:
    void DoOpen() override;
};

// A host form on the titles, a company-parameters and a bank query, the layout
// item and a scripted UI driver; Gera runs a generator and answers the file.
class Cenario {
public:
    Cenario();
    ~Cenario();

    Titulos titulos;
    ui::ScriptedDriver driver;
    data::MemTable parametros;
    data::MemTable banco;
    ConsultaSacador sacador;
    TF_ArquivoRemessaDetalhe form;

    using Procedimento = void (*)(TF_ArquivoRemessaDetalhe**);
    // Puts the titles in the form and chooses the layout item.
    void Prepara(int item = kLayoutCNAB400);
    std::string Gera(Procedimento p, int item = kLayoutCNAB400);
    const std::string& Caminho() const { return caminho_; }

private:
    ui::RadioGroup layout_{nullptr, "rgLayout"};
    std::string caminho_;
};

// Positions inicio to fim (from 1) of line linha (from 1) of a written file;
// "<none>" past its last line.
std::string Trecho(const std::string& arquivo, int linha, int inicio, int fim);
// Each record's type (its first character) and its number (395-400), "0 000001".
std::vector<std::string> TiposNumeros(const std::string& arquivo);

// The expected file of tests/remessa/data, as bytes.
std::string Esperado(const std::string& nome);
// Empty when equal; else the first line that differs, with the column.
std::string Diferenca(const std::string& esperado, const std::string& obtido);
// The file's lines decoded from CP1252, so that positions count characters.
std::vector<std::string> LinhasDe(const std::string& arquivo);
// Positions first to last (1-based) of a line.
std::string Pos(const std::string& linha, int primeira, int ultima);

}  // namespace korva::teste
