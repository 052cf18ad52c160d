// The correspondent-bank reason tables: two-character codes (digits or
// capitals) in three groups, 03 (entry refused), 15 (write-off refused) and
// 16 (instruction refused). ABC Brasil's table is the base; Sofisa's and the
// Industrial one are the base with the changes those banks made, kept as
// changes so that a fix to a shared row reaches every bank reading it. Fibra
// V3 words the table its own way throughout (en dashes, trailing blanks) and
// keeps its own rows. Paulista's table is of another family: each text under
// two codes, searched under its own occurrence rule.
#include <algorithm>
#include <vector>

#include "retorno/motivos.h"

namespace korva::retorno {

// Starts from a copy of the base and applies each change in the changes' order, so base is left
// untouched and a later change sees the rows an earlier one added or rewrote. The copied rows'
// views still point at the texts of base and mudancas, so both must outlive the result; the tables
// passed below are static arrays.
std::vector<Motivo> VarianteMotivos(TabelaMotivos base, TabelaMotivos mudancas) {
    std::vector<Motivo> linhas(base.begin(), base.end());
    for (const Motivo& m : mudancas) {
        // A row counts as the same only when both occurrence and code agree: "14" under 3 and "14"
        // under 16 are different rows.
        const auto mesma = std::find_if(linhas.begin(), linhas.end(), [&m](const Motivo& l) {
            return l.ocorrencia == m.ocorrencia && l.codigo == m.codigo;
        });
        // find_if stops at the first matching row, so if the base held an (occurrence, code)
        // twice, only the first of them would take the new text.
        if (mesma != linhas.end()) {
            // Only the text changes and the row keeps its place. Sofisa's {3, "42"} rewrites that
            // base row and leaves the table at its 66 rows.
            mesma->texto = m.texto;
            continue;
        }
        // After the last row of its group, so that a group reads as one list.
        const auto ultima = std::find_if(linhas.rbegin(), linhas.rend(),
                                         [&m](const Motivo& l) { return l.ocorrencia == m.ocorrencia; });
        // base() of a reverse iterator points one past the row it refers to, so the insert lands
        // right after that row. With no row of the occurrence, the search ends at rend(), whose
        // base() is begin(), and the row goes to the front. For example, Industrial's "AE" goes
        // after {3, "CH"}, the last row of group 3 and ahead of {15, "05"}; "CJ" then goes after
        // "AE".
        linhas.insert(ultima.base(), m);
    }
    // Added rows are not in code order ("AE" after "CH"). Lookups match by code, so order only
    // matters between two rows that both match.
    return linhas;
}

namespace {

// Groups are keyed by the plain occurrences 3, 15 and 16, so a layout needs no grupo function to
// read them, and any other occurrence finds nothing. Codes mix digits and capitals and are matched
// exactly, so "ag" does not find "AG". Each code stands once per group. A trailing blank, as in
// the text of {3, "36"}, is part of the text written.
constexpr Motivo kAbcBrasil[] = {
    {3, "03", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
    {3, "04", "Sigla do estado inválida"},
    {3, "05", "Data de vencimento inválida ou fora do prazo mínimo"},
    {3, "06", "Código do banco inválido"},
    {3, "08", "Nome do sacado não informado"},
    {3, "10", "Logradouro do sacado não informado"},
    {3, "14", "Registro em duplicidade"},
    {3, "19", "Data de desconto inválida ou maior que a data de vencimento"},
    {3, "20", "Valor do IOF não numérico"},
    {3, "22", "Valor do desconto + abatimento maior que o valor do título"},
    {3, "25", "CGC ou CPF do sacado inválido (aceito com restrições)"},
    {3, "26", "Espécies de documento inválida (difere de 01...10,13 e 99)"},
    {3, "27", "Data de emissão inválida"},
    {3, "28", "Seu número não informado"},
    {3, "29", "CEP em branco, zerado ou não numérico"},
    {3, "30", "Valor do título não numérico ou inválido"},
    {3, "36", "Valor de permanência não numérico "},
    {3, "37", "Valor de permanência inconsistente - em um mês excede o valor do título"},
    {3, "38", "Valor do desconto/abatimento não numérico ou inválido"},
    {3, "39", "Valor do abatimento não numérico"},
    {3, "42", "Título já existente em nossos registros. Nosso número não aceito"},
    {3, "43", "Título em duplicidade no mesmo movimento"},
    {3, "44", "Nosso número zerado, em branco ou não numérico na remessa"},
    {3, "46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {3, "53", "Prazo de vencimento do título excede ao da contratação"},
    {3, "54", "Banco informado não é nosso correspondente 140-142"},
    {3, "55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {3, "56", "Nosso número no correspondente não foi informado"},
    {3, "57", "Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto ou prazo para "
              "protesto inválido."},
    {3, "58", "Entrada recusada - Reprovada no Represamento para Análise"},
    {3, "60", "CGC/CPF do sacado inválido - título recusado"},
    {3, "87", "Prazo entre emissão e vencimento maior que o permitido"},
    {3, "AG", "Movimento não permitido - Título à vista ou contra apresentação"},
    {3, "AK", "Título pertence a outro cliente"},
    {3, "AL", "Sacado impedido de entrar nesta cobrança"},
    {3, "AY", "Título deve estar em aberto e vencido para acatar protesto"},
    {3, "BC", "Análise gerencial-sacado inválido para operação de crédito"},
    {3, "BD", "Análise gerencial-sacado inadimplente"},
    {3, "BE", "Análise gerencial-sacado difere do exigido"},
    {3, "BF", "Análise gerencial-vencto excede vencto da operação de crédito"},
    {3, "BG", "Análise gerencial-sacado com baixa liquidez"},
    {3, "BH", "Análise gerencial-sacado excede a concentração"},
    {3, "CB", "Título possui protesto efetivado/a efetivar hoje"},
    {3, "CC", "Valor de IOF incompatível com a espécie de documento"},
    {3, "CD", "Efetivação de protesto sem agenda válida"},
    {3, "CE", "Título não aceito - pessoa física"},
    {3, "CF", "Prazo entre entrada e vencimento maior que o permitido"},
    {3, "CG", "Título não aceito - por análise gerencial"},
    {3, "CH", "Título em espera - em análise pelo banco"},

    {15, "05", "Solicitação de baixa para título já baixado ou liquidado"},
    {15, "06", "Solicitação de baixa para título não registrado no sistema"},
    {15, "08", "Solicitação de baixa para título em float"},

    {16, "04", "Data de vencimento não numérica ou inválida"},
    {16, "14", "Registro em duplicidade"},
    {16, "20", "Campo livre não informado"},
    {16, "21", "Título não registrado no sistema"},
    {16, "22", "Título baixado ou liquidado"},
    {16, "27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {16, "28", "Título tem instrução de cartório ativa"},
    {16, "29", "Título não tem instrução de carteira ativa"},
    {16, "30", "Existe instrução de não protestar, ativa para o título"},
    {16, "37", "Título Descontado - Instrução não permitida para a carteira"},
    {16, "38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {16, "39", "Título em cartório"},
    {16, "40", "Instrução recusada - Reprovado no Represamento para Análise"},
    {16, "99", "Ocorrência desconhecida na remessa"},
};

// Sofisa ends one text with a blank.
constexpr Motivo kMudancasSofisa[] = {
    {3, "42", "Título já existente em nossos registros. Nosso número não aceito "},
};

// Banco Industrial's wording of five texts, and fourteen codes more.
constexpr Motivo kMudancasIndustrial[] = {
    {3, "25", "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {3, "36", "Valor de permanência não numérico"},
    {3, "42", "Título já existente em nossos registros. Nosso número não aceito "},
    {3, "46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {3, "60", "CNPJ/CPF do sacado inválido - título recusado"},
    {3, "AE", "Título não possui abatimento"},
    {3, "CJ", "Análise gerencial-vencto do titulo abaixo przcurto"},
    {3, "CK", "Análise gerencial-vencto do titulo abaixo przlongo"},
    {3, "CS", "Título rejeitado pela checagem de duplicatas"},
    {3, "CT", "Título já baixado"},
    {3, "DA", "Análise gerencial - Entrada de Título Descontado com limite cancelado"},
    {3, "DB", "Análise gerencial - Entrada de Título Descontado com limite vencido"},
    {3, "DC", "Análise gerencial - cedente com limite cancelado"},
    {3, "DD", "Análise gerencial - cedente é sacado e teve seu limite cancelado"},
    {3, "DE", "Análise gerencial - apontamento no Serasa"},
    {3, "DG", "Endereço sacador/avalista não informado"},
    {3, "DH", "Cep do sacador/avalista não informado"},
    {3, "DI", "Cidade do sacador/avalista não informado"},
    {3, "DJ", "Estado do sacador/avalista inválido ou n informado"},
};

// A table of its own rather than changes to kAbcBrasil, so an edit to the base never reaches it
// and its rows must be kept here. It holds codes the base lacks under 3, such as "21". Its texts
// are written exactly as stored, blanks and dashes included.
constexpr Motivo kFibraV3[] = {
    {3, "03", "CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {3, "04", "Sigla do Estado inválida "},
    {3, "05", "Data de Vencimento inválida ou fora do prazo mínimo "},
    {3, "06", "Código do Banco inválido "},
    {3, "08", "Nome do sacado não informado "},
    {3, "10", "Logradouro do sacado não informado "},
    {3, "14", "Registro em duplicidade "},
    {3, "19", "Data de desconto inválida ou maior que a data de vencimento "},
    {3, "20", "Valor do IOF não numérico "},
    {3, "21", "Movimento para título não cadastrado no sistema"},
    {3, "22", "Valor do desconto + abatimento maior que o valor do título "},
    {3, "25", "CNPJ ou CPF do sacado inválido (aceito com restrições) "},
    {3, "26", "Espécie de documento inválida "},
    {3, "27", "Data de emissão inválida "},
    {3, "28", "Seu número não informado "},
    {3, "29", "CEP em branco, zerado ou não numérico "},
    {3, "30", "Valor do título não numérico ou inválido "},
    {3, "36", "Valor de permanência (mora) não numérico "},
    {3, "37", "Valor de permanência (mora) inconsistente – em um mês excede o valor do título "},
    {3, "38", "Valor do desconto/abatimento não numérico ou inválido "},
    {3, "39", "Valor do abatimento não numérico "},
    {3, "42", "Título já existente em nossos registros. Nosso número não aceito "},
    {3, "43", "Título em duplicidade no mesmo movimento "},
    {3, "44", "Título zerado ou em branco; ou não numérico na remessa "},
    {3, "46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente. "},
    {3, "51", "Tipo/Número de Inscrição Sacador/Avalista Inválido "},
    {3, "52", "Sacador/Avalista não informado"},
    {3, "53", "Prazo de vencimento do título excede ao da contratação "},
    {3, "54", "Banco informado não é nosso correspondente 140-142 "},
    {3, "55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas "},
    {3, "56", "Nosso número no correspondente não foi informado "},
    {3, "57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
              "protesto inválido "},
    {3, "58", "Entrada recusada – Reprovada no Represamento para Análise "},
    {3, "60", "CNPJ/CPF do sacado inválido – título recusado"},
    {3, "87", "Prazo entre emissão e vencimento maior que o permitido "},
    {3, "AA", "Serviço de cobrança inválido "},
    {3, "AB", "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
    {3, "AE", "Título não possui abatimento "},
    {3, "AI", "Nossa carteira inválida "},
    {3, "AJ", "Modalidade com bancos correspondentes inválida "},
    {3, "AL", "Sacado impedido de entrar nesta cobrança "},
    {3, "AU", "Data da ocorrência inválida "},
    {3, "AV", "Valor da tarifa de cobrança inválido "},
    {3, "AX", "Título em pagamento parcial "},
    {3, "BC", "Análise gerencial-sacado inválido para operação de crédito "},
    {3, "BD", "Análise gerencial-sacado inadimplente "},
    {3, "BE", "Análise gerencial-sacado difere do exigido "},
    {3, "BF", "Análise gerencial-vencto excede vencto da operação de crédito "},
    {3, "BG", "Análise gerencial-sacado com baixa liquidez"},
    {3, "BH", "Análise gerencial-sacado excede a concentração "},
    {3, "CC", "Valor de IOF incompatível com a espécie de documento "},
    {3, "CD", "Efetivação de protesto sem agenda válida "},
    {3, "CE", "Título não aceito – pessoa física "},
    {3, "CF", "Prazo entre entrada e vencimento maior que o permitido "},
    {3, "CG", "Título não aceito - por análise gerencial"},
    {3, "CH", "Título em espera – em análise pelo banco "},
    {3, "CJ", "Análise gerencial-vencto do titulo abaixo przcurto "},
    {3, "CK", "Análise gerencial-vencto do titulo abaixo przlongo "},
    {3, "CS", "Título rejeitado pela checagem de duplicatas "},
    {3, "DA", "Análise gerencial – Entrada de Título Descontado com limite cancelado "},
    {3, "DB", "Análise gerencial – Entrada de Título Descontado com limite vencido "},
    {3, "DC", "Análise gerencial – cedente com limite cancelado "},
    {3, "DD", "Análise gerencial – cedente é sacado e teve seu limite cancelado "},
    {3, "DE", "Análise gerencial – apontamento no Serasa "},
    {3, "DG", "Endereço sacador/avalista não informado "},
    {3, "DH", "Cep do sacador/avalista não informado "},
    {3, "DI", "Cidade do sacador/avalista não informado "},
    {3, "DJ", "Estado do sacador/avalista inválido ou n informado "},
    {3, "DM", "Cliente sem Código de Flash cadastrado no cobrador "},
    {3, "DN", "Título Descontado com Prazo ZERO – Recusado "},
    {3, "DP", "Data de Referência menor que a Data de Emissão do Título "},
    {3, "DT", "Nosso Número do Correspondente não deve ser informado "},
    {3, "EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres "},
    {3, "G1", "Endereço do sacador incompleto ( lei 12.039) "},
    {3, "G2", "Sacador impedido de movimentar "},
    {3, "G3", "Concentração de CEP não permitida "},
    {3, "G4", "Valor do título não permitido "},

    {15, "05", "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {15, "06", "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {15, "08", "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},

    {16, "04", "Data de vencimento não numérica ou inválida "},
    {16, "05", "Data de Vencimento inválida ou fora do prazo mínimo "},
    {16, "14", "Registro em duplicidade "},
    {16, "19", "Data de desconto inválida ou maior que a data de vencimento"},
    {16, "20", "Campo livre não informado "},
    {16, "21", "Título não registrado no sistema"},
    {16, "22", "Título baixado ou liquidado "},
    {16, "26", "Espécie de documento inválida "},
    {16, "27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {16, "28", "Título tem instrução de cartório ativa"},
    {16, "29", "Título não tem instrução de carteira ativa "},
    {16, "30", "Existe instrução de não protestar, ativa para o título "},
    {16, "36", "Valor de permanência (mora) não numérico"},
    {16, "37", "Título Descontado – Instrução não permitida para a carteira "},
    {16, "38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {16, "39", "Título em cartório"},
    {16, "40", "Instrução recusada – Reprovado no Represamento para Análise "},
    {16, "41", "Título zerado ou em branco; ou não numérico na remessa "},
    {16, "51", "Tipo/Número de Inscrição Sacador/Avalista Inválido "},
    {16, "53", "Prazo de vencimento do título excede ao da contratação "},
    {16, "57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
               "protesto inválido."},
    {16, "AA", "Serviço de cobrança inválido "},
    {16, "AE", "Título não possui abatimento "},
    {16, "AG", "Movimento não permitido – Título à vista ou contra apresentação "},
    {16, "AH", "Cancelamento de valores inválidos"},
    {16, "AI", "Nossa carteira inválida"},
    {16, "AK", "Título pertence a outro cliente "},
    {16, "AU", "Data da ocorrência inválida"},
    {16, "AY", "Título deve estar em aberto e vencido para acatar protesto"},
    {16, "CB", "Título possui protesto efetivado/a efetivar hoje "},
    {16, "CT", "Título já baixado "},
    {16, "CW", "Título já transferido "},
    {16, "DO", "Título em Prejuízo "},
    {16, "99", "Ocorrência desconhecida na remessa"},
};

// Paulista: each text under the code NN and under NN + 50.
struct ParPaulista {
    // codigo_par is written out, not computed. Every pair below keeps it at codigo plus 50, for
    // example "03" and "53".
    std::string_view codigo, codigo_par, texto;
};
// Thirty pairs with gaps: "31", "32" and "34" to "39", among others, have no entry, nor do their
// partners, so those codes find no text.
constexpr ParPaulista kPaulista[] = {
    {"03", "53", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
    {"04", "54", "Sigla do Estado inválida"},
    {"05", "55", "Moeda não Cadastrada"},
    {"06", "56", "Espécie de Documento Inválida"},
    {"07", "57", "Data Emissão Posterior a Data de Entrada"},
    {"08", "58", "Código da Carteira Inválida"},
    {"09", "59", "Moeda invalida para esta Carteira"},
    {"10", "60", "Contrato Proibido para esta Carteira"},
    {"11", "61", "Falta Número do Contrato"},
    {"12", "62", "Tipo de Conta Contrato Proibido"},
    {"13", "63", "Falta Tipo de Conta do Contrato"},
    {"14", "64", "Dígito Contrato Não Confere"},
    {"15", "65", "Contrato Inexistente"},
    {"16", "66", "Data Emissão Inválida"},
    {"17", "67", "Falta Valor do Título"},
    {"18", "68", "Data Vencimento Inválida ou Prazo Curto"},
    {"19", "69", "Data Vencimento Anterior a Emissão"},
    {"20", "70", "Falta Vencimento Desconto"},
    {"21", "71", "Vencimento Desconto Inválido"},
    {"22", "72", "Vencimento Desconto Posterior Vencimento do Título"},
    {"23", "73", "Falta valor Desconto"},
    {"24", "74", "Valor Desconto Maior que Valor do Título"},
    {"25", "75", "Falta Agência Cobradora"},
    {"26", "76", "Agencia Cobradora não Cadastrada"},
    {"27", "77", "Cobradora Inexistente"},
    {"28", "78", "Falta CEP e Cobradora"},
    {"29", "79", "Falta Nome do Sacado"},
    {"30", "80", "Falta Endereço Sacado"},
    {"33", "83", "Unidade da Federação Inválida"},
    {"40", "90", "Abatimento Maior que Valor do Título"},
};
// The key of every Paulista row. It equals 3 so that occurrence 3 maps to itself, and it lies
// apart from kQualquerOcorrencia and kSemGrupo.
constexpr int kGrupoPaulista = 3;

}  // namespace

// Returned as the array itself. Sofisa's and Industrial's tables are separate copies, so their
// changes never alter this one.
TabelaMotivos TabelaMotivosCorrespondente() { return kAbcBrasil; }

// Built once, on the first call, in a function-local static, whose initialisation C++ makes
// thread-safe. Every call then returns a span over the same vector, so the span never dangles, and
// Indice, keyed by data pointer and size, builds one index for it.
TabelaMotivos TabelaMotivosCorrespondenteSofisa() {
    // One row is replaced and none added. The result keeps the base's 66 rows, with the text of
    // {3, "42"} now ending in a blank.
    static const std::vector<Motivo> tabela = VarianteMotivos(kAbcBrasil, kMudancasSofisa);
    return tabela;
}

TabelaMotivos TabelaMotivosCorrespondenteIndustrial() {
    // Five changes replace base texts (25, 36, 42, 46 and 60 under 3) and fourteen are added after
    // {3, "CH"}, from "AE" to "DJ". The table grows from 66 to 80 rows, 63 of them in group 3.
    static const std::vector<Motivo> tabela = VarianteMotivos(kAbcBrasil, kMudancasIndustrial);
    return tabela;
}

// Returned directly, like the base: no variant is built, so every row is exactly as listed in
// kFibraV3.
TabelaMotivos TabelaMotivosCorrespondenteFibraV3() { return kFibraV3; }

TabelaMotivos TabelaMotivosPaulista() {
    // Built once, on the first call, like the variants above, so Indice keeps a single index for
    // it.
    static const std::vector<Motivo> tabela = [] {
        std::vector<Motivo> linhas;
        // Each pair yields two adjacent rows, the code and then its partner, both keyed by
        // kGrupoPaulista. The 30 pairs give 60 rows with each code once, so their order never has
        // to pick between two matches.
        for (const ParPaulista& p : kPaulista) {
            linhas.push_back({kGrupoPaulista, p.codigo, p.texto});
            linhas.push_back({kGrupoPaulista, p.codigo_par, p.texto});
        }
        return linhas;
    }();
    // The span covers that vector, and its rows' views point at kPaulista's literals, which have
    // static storage.
    return tabela;
}

// Its signature fits LeituraMotivos::grupo. Occurrence 3 and every occurrence from 50 up share the
// one key; any other, negative values included, gets kSemGrupo and so no text.
int GrupoOcorrenciaPaulista(int ocorrencia) {
    // Example: occurrence 52 with code "53" maps to 3 and reads "CEP inválido - Não temos cobrador
    // - Cobrador não Localizado", the same text code "03" gives. Occurrence 16 finds nothing.
    return ocorrencia == 3 || ocorrencia >= 50 ? kGrupoPaulista : kSemGrupo;
}

}  // namespace korva::retorno
