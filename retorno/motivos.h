#pragma once
// Reason decoding of return records. The banks say why an instruction was
// rejected (or how a title was liquidated) with codes in a field of their
// own; the texts are tables of data, one a bank, kept exactly as the banks'
// manuals word them. Texts are joined with ", " only between two texts found.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "retorno/campos.h"

namespace korva::retorno {

// One row of a reason table. `ocorrencia` narrows the row to one occurrence
// code (kQualquerOcorrencia: every occurrence). `codigo` is the two-character
// code, or the 1-based position as text for flag fields; an empty code stands
// for every code.
struct Motivo {
    int ocorrencia;
    std::string_view codigo;
    std::string_view texto;
};
inline constexpr int kQualquerOcorrencia = -1;
using TabelaMotivos = std::span<const Motivo>;

// How a layout carries its reasons.
enum class FormaMotivo {
    Nenhuma,      // no field: MOTIVO_REJEICAO is cleared
    Vazio,        // no field: MOTIVO_REJEICAO is the empty text
    Pares,        // codes in pieces from the left (two characters), blanks skipped
    CodigoUnico,  // the whole field is one code
    Indicadores,  // position k holding "1" selects entry k
};

struct LeituraMotivos {
    FormaMotivo forma = FormaMotivo::Nenhuma;
    Coluna campo{};
    TabelaMotivos tabela{};
    // Occurrences whose reasons are decoded; empty: every occurrence.
    std::span<const int> ocorrencias{};
    // Longest text written (0: no limit).
    std::size_t limite = 0;
    // Pares: the width of a piece and where its code stands in it.
    int peca = 2;
    Coluna codigo_na_peca{1, 2};
    // The table key of an occurrence, for tables whose rows serve a group of
    // occurrences (none: the occurrence itself).
    int (*grupo)(int ocorrencia) = nullptr;
    // Pares: a second pass over the same field in pieces of this width, each
    // piece a code (0: none), for a layout whose occurrences answer with codes
    // of either width.
    int segunda_peca = 0;
    // Occurrences, as the trimmed text of this field, whose reasons are
    // decoded: a layout that keys its answers by the text ("3 " is not "03").
    Coluna campo_ocorrencia{};
    std::span<const std::string_view> ocorrencias_texto{};
};

// Adds a text to the reasons being built, with ", " only between two texts.
void AdicionaMotivo(std::string& texto, std::string_view motivo);

// The text of a code under an occurrence: exact, case-sensitive equality of
// the code; empty when the table has none.
std::string_view TextoMotivo(TabelaMotivos tabela, int ocorrencia, std::string_view codigo);

// Decodes one code of a record and adds its text, if any, to the reasons.
void DescreveMotivoRejeicao(TabelaMotivos tabela, std::string_view codigo, int ocorrencia,
                            std::string& texto);

// The finished reason text of a record, read from its line.
std::string DecodificaMotivos(const LeituraMotivos& leitura, std::string_view linha, int ocorrencia);

// Bradesco's table (occurrence groups 02 to 35) and the copy that one lender
// keeps with its own name in two texts.
TabelaMotivos TabelaMotivosBradesco();
TabelaMotivos TabelaMotivosFinaxis();
TabelaMotivos TabelaMotivosUnibanco();
// Itaú's table, which a lender on Itaú's record reads as well.
TabelaMotivos TabelaMotivosItau();
// The factoring houses' table by occurrence, and CreditPartners' larger one.
TabelaMotivos TabelaMotivosFaturizacao();
TabelaMotivos TabelaMotivosFaturizacaoCreditPartners();

// The key of an occurrence that no group of a grouped table serves.
inline constexpr int kSemGrupo = -2;
// Banco do Brasil's table, by occurrence group (entry, rejection, settlement,
// write-off, transfer).
TabelaMotivos TabelaMotivosBB();
int GrupoOcorrenciaBrasil(int ocorrencia);
TabelaMotivos TabelaMotivosSafra();
TabelaMotivos TabelaMotivosCaixa();
// Sicredi's table: the tariff group of occurrence 28 and the general group.
TabelaMotivos TabelaMotivosSicredi();
int GrupoOcorrenciaSicredi(int ocorrencia);

// A variant of a table as the changes its bank made: a change of an
// (occurrence, code) the base holds replaces that row's text; any other is
// added after the last row of its occurrence.
std::vector<Motivo> VarianteMotivos(TabelaMotivos base, TabelaMotivos mudancas);

// The correspondent-bank family, by occurrence 03, 15 and 16: ABC Brasil's
// table (the base, which AutBank reads too), Sofisa's and Banco Industrial's
// variants of it, and Fibra V3's own wording of the family.
TabelaMotivos TabelaMotivosCorrespondente();
TabelaMotivos TabelaMotivosCorrespondenteSofisa();
TabelaMotivos TabelaMotivosCorrespondenteIndustrial();
TabelaMotivos TabelaMotivosCorrespondenteFibraV3();
// Banco Paulista's table: each text under two codes, NN and NN + 50, the same
// for occurrence 3 and every occurrence from 50 on; no other has a text.
TabelaMotivos TabelaMotivosPaulista();
int GrupoOcorrenciaPaulista(int ocorrencia);
// The old Fibra layout's table (occurrences 03, 15, 16, 17) and Indusval's,
// which serves every occurrence.
TabelaMotivos TabelaMotivosFibra();
TabelaMotivos TabelaMotivosIndusval();

}  // namespace korva::retorno
