// Banco do Brasil's reason texts (columns 87-88 of its 7-position return):
// the meaning of a code depends on the group of the record's occurrence.
#include "retorno/motivos.h"

namespace korva::retorno {
namespace {

// Group keys: the first occurrence of each group.
constexpr int kEntrada = 2;        // 02 entry confirmed: the channel of the entry
// Rows of a group carry this key, not the record's own occurrence, so a record only finds them
// after GrupoOcorrenciaBrasil has mapped its occurrence here. Every key is positive, so none can
// collide with kQualquerOcorrencia (-1) or kSemGrupo (-2).
constexpr int kRejeicao = 3;       // 03 rejected: the reason
// The same code reads differently by group. Code "01" under occurrence 6 maps to this key and
// gives "Liquidação Normal", while under occurrence 3 it gives "Identificacao invalida".
constexpr int kLiquidacao = 5;     // 05 to 08 and 15 settled: how
constexpr int kBaixa = 9;          // 09, 10 and 20 written off: why
// The only occurrence mapped to this key is 72 itself. Its two codes "00" and "52" also stand
// under other groups, so only the key tells their texts apart.
constexpr int kTransferencia = 72; // 72 transfer of collection kind

// Within a group each code stands once, so the first-match rule of TextoMotivo never has to choose
// between two rows of this table. No row has an empty code, so the index's list of every-code rows
// stays empty and a lookup walks only the rows of its own code. A code missing from its group,
// such as "66" under rejection, yields an empty text, which AdicionaMotivo adds as nothing.
constexpr Motivo kBrasil[] = {
    {kEntrada, "00", "Por meio Magnético/Teletransmissao"},
    {kEntrada, "11", "Por Via Convencional"},
    {kEntrada, "16", "Por Alteração de Código do Cedente"},
    {kEntrada, "17", "Por Alteração da Variação"},
    {kEntrada, "18", "Por Alteração da Carteira"},
    {kRejeicao, "01", "Identificacao invalida"},
    {kRejeicao, "02", "Variacao da carteira invalida"},
    {kRejeicao, "03", "Valor dos juros por um dia inválido"},
    {kRejeicao, "04", "Valor do desconto invalido"},
    {kRejeicao, "05", "Especie de titulo invalida para carteira/variação"},
    {kRejeicao, "06", "Especie de valor variavel inválido"},
    {kRejeicao, "07", "Prefixo da agencia usuaria inválido"},
    {kRejeicao, "08", "Valor do titulo/apolice invalido"},
    {kRejeicao, "09", "Data de vencimento invalida"},
    {kRejeicao, "10", "Fora do prazo /Só admissivel na carteira 11/"},
    {kRejeicao, "11", "Inexistencia de margem para desconto"},
    {kRejeicao, "12", "O Banco nao tem agencia na praça do sacado"},
    {kRejeicao, "13", "Razões cadastrais"},
    {kRejeicao, "14", "Sacado interligado com o sacador/Só admissível em cobranca simples - cart. 11 e 17"},
    {kRejeicao, "15", "Titulo sacado contra orgao do Poder Público/Só admissivel na cart.11 e sem ordem de protesto"},
    {kRejeicao, "16", "Titulo preenchido de forma irregular"},
    {kRejeicao, "17", "Titulo rasurado"},
    {kRejeicao, "18", "Ender.do sacado não localizado ou incompleto"},
    {kRejeicao, "19", "Codigo do cedente invalido"},
    {kRejeicao, "20", "Nome/endereco do cliente não informado/ECT/"},
    {kRejeicao, "21", "Carteira invalida"},
    {kRejeicao, "22", "Quantidade de valor variavel inválida"},
    {kRejeicao, "23", "Faixa nosso-numero excedida"},
    {kRejeicao, "24", "Valor do abatimento invalido"},
    {kRejeicao, "25", "Novo numero do tit. dado pelo cedente inválido"},
    {kRejeicao, "26", "Valor do IOF de seguro inválido"},
    {kRejeicao, "27", "Nome do sacado/cedente inválido ou não informado"},
    {kRejeicao, "28", "Data do novo vencimento inválida"},
    {kRejeicao, "29", "Endereco nao informado"},
    {kRejeicao, "30", "Registro de titulo já liquidado/cart.17-tipo 4/"},
    {kRejeicao, "31", "Número do bordero inválido"},
    {kRejeicao, "32", "Nome da pessoa autorizada inválido"},
    {kRejeicao, "33", "Nosso numero já existente"},
    {kRejeicao, "34", "Numero da prestacao do contrato inválido"},
    {kRejeicao, "35", "percentual de desconto inválido"},
    {kRejeicao, "36", "Dias para fichamento de protesto inválido"},
    {kRejeicao, "37", "Data de emissao do titulo inválida"},
    {kRejeicao, "38", "Data do vencimento anterior aa data da emissão do titulo"},
    {kRejeicao, "39", "Comando de alteração indevido para a carteira"},
    {kRejeicao, "40", "Tipo de moeda inválido"},
    {kRejeicao, "41", "Abatimento nao permitido"},
    {kRejeicao, "42", "CEP/UF inválido/nao compativeis /ECT/"},
    {kRejeicao, "43", "Codigo de unidade variavel incompatível com a data de emissão do título"},
    {kRejeicao, "44", "Dados para debito ao sacado inválidos"},
    {kRejeicao, "45", "Carteira/variação encerrada"},
    {kRejeicao, "46", "Convenio encerrado"},
    {kRejeicao, "47", "Titulo tem valor diverso do informado"},
    {kRejeicao, "48", "Motivo de baixa inválido para a carteira"},
    {kRejeicao, "49", "Abatimento a cancelar nao consta do título"},
    {kRejeicao, "50", "Comando incompatível com a carteira"},
    {kRejeicao, "51", "Codigo do convenente inválido"},
    {kRejeicao, "52", "Abatimento igual ou maior que o valor do título"},
    {kRejeicao, "53", "Titulo já se encontra na situação pretendida"},
    {kRejeicao, "54", "Titulo fora do prazo admitido para a conta 1"},
    {kRejeicao, "55", "Novo vencimento fora dos limites da carteira"},
    {kRejeicao, "56", "Titulo nao pertence ao convenente"},
    {kRejeicao, "57", "Variação incompatível com a carteira"},
    {kRejeicao, "58", "Impossivel a transferencia para a cart. indicada"},
    {kRejeicao, "59", "Titulo vencido em transferência para a cart.51"},
    {kRejeicao, "60", "Titulo com prazo superior a 179 dias em transferencia para carteira 51"},
    {kRejeicao, "61", "Titulo já foi fichado para protesto"},
    {kRejeicao, "62", "Alteração da situação de débito inválida para o código de responsabilidade"},
    {kRejeicao, "63", "DV do nosso número inválido"},
    {kRejeicao, "64", "Titulo nao passivel de débito/baixa-situação anormal"},
    {kRejeicao, "65", "Titulo com ordem de não protestar-não pode ser encaminhado a cartório"},
    {kRejeicao, "67", "Titulo/carnê rejeitado"},
    {kRejeicao, "69", "Valor/Percentual de Juros Inválido"},
    {kRejeicao, "70", "Título já se encontra isento de juros"},
    {kRejeicao, "71", "Código de Juros Inválido"},
    {kRejeicao, "72", "Pedido de Protesto Recusado - Cidade do Sacado Não Protesta Títulos. do sacado"},
    {kRejeicao, "80", "Nosso numero invalido"},
    {kRejeicao, "81", "Data para concessão do desconto inválida. Erro na data ou data anterior a de emissão"},
    {kRejeicao, "82", "CEP do sacado inválido"},
    {kRejeicao, "83", "Carteira/variação nao localizada no cedente"},
    {kRejeicao, "84", "Titulo nao localizado na existência"},
    {kRejeicao, "99", "Outros motivos"},
    {kLiquidacao, "01", "Liquidação Normal"},
    {kLiquidacao, "02", "Liquidação por Conta"},
    {kLiquidacao, "03", "Liquidação por Saldo"},
    {kLiquidacao, "04", "Liquidação com Cheque a Compensar"},
    {kLiquidacao, "07", "Liquidação na Apresentação"},
    {kLiquidacao, "09", "Liquidação em Cartório"},
    {kBaixa, "00", "Solicitada pelo Cliente"},
    {kBaixa, "15", "Por protesto do título"},
    {kBaixa, "18", "Por alteração da Carteira"},
    {kBaixa, "19", "Por débito automática"},
    {kBaixa, "31", "Por liquidação anterior do título"},
    {kBaixa, "32", "Por habilitação em processo"},
    {kBaixa, "33", "Incobrável por Nosso Intermédio"},
    {kBaixa, "34", "Por estar transferido para créditos em liquidação"},
    {kBaixa, "46", "Por alteração do código do cedente"},
    {kBaixa, "47", "Por alteração da variação"},
    {kBaixa, "51", "Por acerto"},
    {kBaixa, "90", "Automática"},
    {kTransferencia, "00", "Transferencia de titulo de Cobrança Simples para Descontada"},
    {kTransferencia, "52", "Reembolso de titulo Vendor ou Descontado"},
};

}  // namespace

// Its signature fits LeituraMotivos::grupo. DecodificaMotivos applies that only after its
// occurrence filters have seen the raw occurrence, and before the table is searched. The result is
// always one of the five keys above or kSemGrupo.
int GrupoOcorrenciaBrasil(int ocorrencia) {
    switch (ocorrencia) {
    case 2:
        return kEntrada;
    case 3:
        return kRejeicao;
    case 5:
    case 6:
    case 7:
    case 8:
    // Occurrence 15 joins the settlement group although 11 to 14 do not; those fall to the
    // default.
    case 15:
        return kLiquidacao;
    case 9:
    case 10:
    // Occurrence 20 reads its code among the write-off rows, so "15" becomes "Por protesto do
    // título".
    case 20:
        return kBaixa;
    case 72:
        return kTransferencia;
    default:
        // No row carries -2, and -2 is not kQualquerOcorrencia. So every code of an occurrence
        // such as 4 or 11 finds no text, and the record's reason stays empty.
        return kSemGrupo;
    }
}

// The array has static storage, so the span stays valid. Indice keys its cache by the span's data
// pointer and size, so every call reaches the same index, built once.
TabelaMotivos TabelaMotivosBB() { return kBrasil; }

}  // namespace korva::retorno
