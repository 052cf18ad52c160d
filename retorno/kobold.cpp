// Kobold, a factoring company collecting through Itaú (341): a record of its
// own with two discounts, no charges, one four-character reason code, and
// the occurrence alone saying whether the title is liquidated.
#include "retorno/itau.h"

namespace korva {
namespace {

using retorno::kQualquerOcorrencia;
using retorno::Motivo;

// Every text but the first starts with a tab, as the company's table has them.
constexpr Motivo kMotivos[] = {
    {kQualquerOcorrencia, "0002", "Código do registro de detalhe inválido"},
    {kQualquerOcorrencia, "0003", "\tCódigo de ocorrência inválido"},
    {kQualquerOcorrencia, "0004", "\tCódigo de ocorrência não permitida para a carteira"},
    {kQualquerOcorrencia, "0005", "\tCódigo de ocorrência não numérico"},
    {kQualquerOcorrencia, "0007", "\tAgência/conta/dígito inválido"},
    {kQualquerOcorrencia, "0008", "\tNosso número inválido"},
    {kQualquerOcorrencia, "0009", "\tNosso número duplicado"},
    {kQualquerOcorrencia, "0010", "\tCarteira inválida"},
    {kQualquerOcorrencia, "0016", "\tData de vencimento inválida"},
    {kQualquerOcorrencia, "0021", "\tEspécie do título inválida"},
    {kQualquerOcorrencia, "0022", "\tEspécie do título não permitida para a carteira"},
    {kQualquerOcorrencia, "0024", "\tData de emissão inválida"},
    {kQualquerOcorrencia, "0029", "\tValor do desconto maior ou igual ao valor do título"},
    {kQualquerOcorrencia, "0031", "\tConcessão de desconto já existente"},
    {kQualquerOcorrencia, "0033", "\tValor do abatimento inválido"},
    {kQualquerOcorrencia, "0034", "\tValor do abatimento maior ou igual ao valor do título"},
    {kQualquerOcorrencia, "0038", "\tPrazo para protesto inválido"},
    {kQualquerOcorrencia, "0039", " \tPedido de protesto não permitido para o título"},
    {kQualquerOcorrencia, "0040", "\tTítulo com ordem de protesto emitida"},
    {kQualquerOcorrencia, "0041", "\tPedido de cancelamento/sustação para título sem instrução de protesto"},
    {kQualquerOcorrencia, "0060", "\tMovimento para título não cadastrado"},
    {kQualquerOcorrencia, "0101", "\tCGC ou CPF inválido *"},
    {kQualquerOcorrencia, "0102", "\tCEP inválido *"},
    {kQualquerOcorrencia, "0103", "\tNúmero do título não inválido *"},
    {kQualquerOcorrencia, "0104", "\tValor do título não informado *"},
    {kQualquerOcorrencia, "0105", "\tData de emissão não informada *"},
    {kQualquerOcorrencia, "0106", "\tData de vencimento inválida *"},
    {kQualquerOcorrencia, "0107", "\tEspécie do título inválida *"},
    {kQualquerOcorrencia, "0108", "\tNosso número inválido *"},
    {kQualquerOcorrencia, "0109", "\tCódigo do registro de detalhe inválido *"},
    {kQualquerOcorrencia, "0110", "\tCódigo de ocorrência inválido *"},
    {kQualquerOcorrencia, "0111", "\tSacado com título protestado *"},
    {kQualquerOcorrencia, "0112", "\tSacado com cheque devolvido *"},
    {kQualquerOcorrencia, "0113", "\tSacado com limite de crédito ultrapassado *"},
    {kQualquerOcorrencia, "0114", "\tTítulo com prazo longo *"},
    {kQualquerOcorrencia, "0115", "\tCedente com limite de crédito ultrapassado *"},
    {kQualquerOcorrencia, "0116", "\tNome do sacado inválido *"},
    {kQualquerOcorrencia, "0150", "\tTitulo recusado na operação *"},
    {kQualquerOcorrencia, "9001", "\tNome do arquivo inválido *"},
    {kQualquerOcorrencia, "9002", "\tIdentificação do registro header inválido *"},
    {kQualquerOcorrencia, "9003", "\tCódigo de serviço inválido *"},
    {kQualquerOcorrencia, "9004", "\tTamanho do registro inválido *"},
    {kQualquerOcorrencia, "9005", "\tCódigo do cliente no header inválido *"},
    {kQualquerOcorrencia, "9006", "\tData de gravação inválida *"},
    {kQualquerOcorrencia, "9007", "\tSequencial do registro header inválido *"},
    {kQualquerOcorrencia, "9008", "\tCódigo do cliente no registro detalhe inválido *"},
    {kQualquerOcorrencia, "9009", "\tSequencial do registro detalhe inválido *"},
    {kQualquerOcorrencia, "9010", "\tSequencial do registro trailler inválido *"},
    {kQualquerOcorrencia, "9011", "\tRegistro inválido * "},
    {kQualquerOcorrencia, "9012", "\tCódigo de barras inválido *"},
    {kQualquerOcorrencia, "9013", "\tTítulo já existente com o código informado *"},
    {kQualquerOcorrencia, "9014", "\tEmpregado Não Cadastrado *"},
    {kQualquerOcorrencia, "9015", "\tNome do Empregado Não Confere *"},
};
// With ocorrencias_liquidam non-empty, this list decides liquidation instead of
// InstrucaoLiquidaTitulo. Occurrences 6, 10 and 66 liquidate the title, and any other, such as 2,
// does not.
constexpr int kLiquidam[] = {6, 10, 66};

// Starts from Itaú's layout, so the bank code 341 for every routine, CodigoEmpresa::NaoGrava, the
// DDMMAA credit format and the 109 and 111 occurrence columns come from it. Each assignment below
// overrides one Itaú choice, and any field not set here keeps Itaú's value. The procedure keeps
// the result in a static, while the leiaute400 export builds it anew on each call.
retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoItau400();
    l.procedimento = "ImportaRetornoCobrancaKobold";
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Itaú .";
    l.msg_verifique = "Verifique os prefixos e extensões de retorno, cadastrados no Banco ou na Conta.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Kobold.";
    l.identificacao = {23, 8};
    // Itaú's account number at 24-28 is cleared. The account lookup then gets no account number
    // from the record and relies on the key at 31-40.
    l.numero_conta = {};
    l.seu_numero = {139, 10};
    l.chave_conta = {31, 10};
    l.chave_titulo = {41, 15};
    l.nosso_numero = {63, 10};
    // Clearing the charges column alone would leave VALOR_DESPESA unwritten. despesa_zero writes
    // it as 0 instead, and despesa_soma is already none from Itaú.
    l.despesa = {};
    l.despesa_zero = true;
    // The two discounts: VALOR_DESCONTO takes 227-239 and then has 240-252 added to it, so 100 and
    // 50 give 150.
    l.desconto = {227, 13};
    l.desconto_soma = {240, 13};
    l.valor_pago = {253, 13};
    // Turned off because no charges are read, so VALOR_PAGO is the 253-265 column alone.
    l.pago_com_despesa = false;
    l.credito = {279, 6};
    // A single four-character code at 302-305 is looked up in kMotivos. Every entry carries
    // kQualquerOcorrencia, so a code means the same whatever the occurrence.
    l.motivos = {.forma = FormaMotivo::CodigoUnico, .campo = {302, 4}, .tabela = kMotivos};
    // Unlike Itaú, DATA_OPERACAO is not set from DATA_MOVIMENTO.
    l.data_operacao = false;
    l.ocorrencias_liquidam = kLiquidam;
    // Drops Itaú's RegistraInstrucaoRejeitada, so no cdsErros row is added after a posted row.
    l.apos_gravar = nullptr;
    return l;
}

}  // namespace
}  // namespace korva

// Defines ImportaRetornoCobrancaKobold in namespace korva to match its declaration, along with its
// leiaute400 function. korva::Leiaute names this unit's unnamed-namespace function.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_kobold, ImportaRetornoCobrancaKobold, korva::Leiaute);
