// Daycoval (707): the correspondent's number finds the title; no credit date
// is sent, the title is credited on the occurrence date.
#include "retorno/daycoval.h"

namespace korva {
namespace retorno {
namespace {

// Daycoval's wording of the correspondent banks' reasons: entry refused (03),
// write-off refused (15), instruction refused (16).
constexpr Motivo kMotivosDaycoval[] = {
    {3, "03", "CEP inválido - não temos cobrador - Cobrador não Localizado"},
    {3, "04", "Sigla de estado inválida"},
    {3, "05", "Data de vencimento inválida"},
    {3, "06", "Código do banco inválido"},
    {3, "07", "Valor do título é menor ou igual a zero"},
    {3, "08", "Nome do Sacado não informado"},
    {3, "10", "Logradouro não informado"},
    {3, "14", "Registro em duplicidade"},
    {3, "16", "Valor de desconto informado e data não informada"},
    {3, "17", "Data de desconto informada e valor não informado"},
    {3, "19", "Data de desconto maior que a data de vencimento"},
    {3, "20", "Valor de IOF não numérico"},
    {3, "22", "Valor de desconto = abatimento maior que o valor do título"},
    {3, "24", "Tipo de inscrição do sacado inválido (difere de 01 e 02)"},
    {3, "25", "CGC ou CPF do sacado inválido (aceito com restrições)"},
    {3, "26", "Espécie de documento inválida (difere de 01... 10,13 e99)"},
    {3, "27", "Data de emissão do título inválida"},
    {3, "28", "Seu número não informado"},
    {3, "29", "CEP é igual a espaço ou zero, ou não numérico"},
    {3, "30", "Valor do título não numérico"},
    {3, "36", "Valor de permanência não numérico"},
    {3, "37", "Valor de permanência inconsistente, pois dentro de um mês, será maior que o valor do título"},
    {3, "38", "Valor de desconto não numérico"},
    {3, "39", "Valor de abatimento não numérico"},
    {3, "41", "Remessa de cobrança expressa sendo que a carteira não é de cobrança simples"},
    {3, "42", "Título já existente em nossos registros. Nosso Número não aceito"},
    {3, "43", "Título enviado em duplicidade nesse movimento"},
    {3, "44", "Título zerado ou em branco, ou não numérico em remessa de cobrança expressa"},
    {3, "45", "Título inválido - cobrança expressa"},
    {3, "46",
     "Título enviado fora da faixa de nosso número, estipulada para cobrança expressa(de 800.000 a 999.999)"},
    {3, "53", "Prazo de vencimento do título excede da contratação"},
    {3, "54", "Banco informado não é nosso correspondente 140-142"},
    {3, "55", "Banco Corr. informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {3, "56", "Nosso número Corr. não foi informado"},
    {3, "57", "Remessa contendo duas instruções incompatíveis - não protesta e dias de protesto"},

    {15, "05", "Solicitação de baixa para título já baixado ou liquidado"},
    {15, "06", "Solicitação de baixa para título não registrado no sistema"},
    {15, "08", "Solicitação de baixa para título em float"},

    {16, "04", "Data de Vencimento não numérica ou inválida"},
    {16, "14", "Registro em duplicidade"},
    {16, "20", "Campo livre informado"},
    {16, "21", "Título não registrado no sistema"},
    {16, "22", "Título baixada ou liquidado"},
    {16, "27", "Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"},
    {16, "28", "Título tem instrução de cartório ativa"},
    {16, "29", "Título não tem instrução de cartório ativa"},
    {16, "30", "Existe instrução de não protestar, ativa para o título"},
    {16, "37", "Título Descontado - Instrução não permitida para a carteira"},
    {16, "38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {16, "39", "Título em cartório"},
    {16, "40", "Instrução recusada - cobrança vinculada / caucionada"},
    {16, "99", "Ocorrência desconhecida na remessa"},
};

}  // namespace

// Returns the layout by value so that a variant can copy it and change fields: the 10/2018 reader
// renames the procedure, moves the bank number to {95, 13} and keeps the old {63, 8} as the
// correspondent's. Each pair is a first column and a length, counted from one: {63, 8} covers
// columns 63 to 70, and {95, 13} covers 95 to 107.
Retorno400 RetornoDaycoval() {
    // Designated initializers must follow the declaration order of Retorno400's fields, and any
    // field not named keeps its default member value; despesa_soma = {} resets that field to an
    // empty value. Reasons are read as pairs from {378, 8}, so columns 378 to 385 hold up to four
    // two-character codes, and kMotivosDaycoval pairs each occurrence (3, 15 or 16) with a reason
    // code and its wording. The company code comes from the same columns, 18 to 37, as the
    // identification.
    return {
        .procedimento = "ImportaRetornoCobrancaDaycoval",
        .bancos = {.arquivo = 707, .titulo = 707, .conta = 707, .liquidacao = 707},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Daycoval.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Daycoval.",
        .identificacao = {18, 20},
        .nosso_numero = {63, 8},
        .despesa_soma = {},
        .credito_movimento = true,
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = kMotivosDaycoval},
        .codigo_empresa = CodigoEmpresa::Numero,
        .codigo_empresa_coluna = {18, 20},
    };
}

}  // namespace retorno
}  // namespace korva

// The factory is passed as a function, not as its result. daycoval_102018.cpp calls the same
// RetornoDaycoval before changing its fields, so any change here reaches both layouts.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_daycoval, ImportaRetornoCobrancaDaycoval, korva::retorno::RetornoDaycoval);
