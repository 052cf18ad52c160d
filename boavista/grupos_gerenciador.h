#pragma once
// The repeating groups of a company's line in the portfolio-manager file:
// partners and managers, holdings in other companies, latest inquirers,
// payment history of the last year, latest overdue titles, latest protested
// titles and complementary information. While a line is read each group is
// buffered in a memory table; once the line's report row is stored the
// buffers are written to their tables in KORVA_FIN, one row a buffer row.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/data/memtable.h"

namespace korva {

class InsercaoBoaVista;

// One column of a buffer and of its target table (after the item id).
struct ColunaGrupo {
    const char* nome;
    data::FieldType tipo;
    int tamanho = 0;  // text capacity
};

struct GrupoGerenciador {
    const char* buffer;      // MT_...
    const char* tabela;      // KORVA_FIN.<table>
    const char* chave;       // key column
    const char* sequencia;   // key sequence; null: the group is not written
    const char* prefixo_erro;
    std::span<const ColunaGrupo> colunas;
};

// The seven groups in the order their buffers are written.
std::span<const GrupoGerenciador> GruposGerenciadorDef();

class GruposGerenciador {
public:
    enum Indice {
        kSociosAdministradores,
        kParticipacaoOutrasEmpresas,
        kHistoricoPagtoUltimoAno,
        kUltimosTitulosVencidos,
        kUltimosTitulosProtestados,
        kComplementaresInformacoes,
        kUltimosConsultantes,
        kQuantidade
    };

    GruposGerenciador();
    ~GruposGerenciador();

    // The start of a line: counts, countdowns and currency reset, buffers emptied.
    void Limpa();
    // Hands one field to its group's loader; false when the tag is no group's.
    // Raises ConversionError when the value does not convert. "@40" returns
    // true here as well, though it also fills report columns.
    bool Carrega(std::string_view tag, std::string_view value, double id_item);
    // The end of a line: the rows still being filled are completed.
    void Conclui();
    // Writes every stored group's buffer, in order. A row that fails is shown
    // with its group's message and skipped.
    void Grava();

    data::MemTable& Buffer(Indice i) { return buffers_[i]; }

    // The line state of the partners' and holdings' counts.
    std::int64_t Qtde_SocioAdm = 0, P3 = 0;
    std::int64_t Qtde_OutrasEmpresa = 0, P4 = 0;
    std::string V_Moeda;

private:
    std::array<data::MemTable, kQuantidade> buffers_;
    // The insert statements, made at the first write.
    std::array<std::unique_ptr<InsercaoBoaVista>, kQuantidade> inserts_;
};

}  // namespace korva
