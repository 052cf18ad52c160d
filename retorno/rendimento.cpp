// Rendimento (633), which collects through correspondent banks: the bank's
// own number (95-107) finds the title, the account number stands at 31-36,
// both charge fields are charges, and the credit date is at 386-391.
#include <vector>

#include "retorno/importador400.h"

namespace korva {
namespace {

using retorno::Motivo;

// Rendimento's table is Banco Industrial's wording of the correspondent
// banks' table, with the base's 42 and 46, and seven codes more.
constexpr Motivo kMudancasRendimento[] = {
    {3, "51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {3, "DM", "Cliente sem Código de Flash cadastrado no cobrador"},
    {3, "DN", "Título Descontado com Prazo ZERO - Recusado"},
    {3, "DO", "Título em Prejuízo"},
    {3, "DP", "Data de Referência menor que a Data de Emissão do Título"},
    {3, "DT", "Nosso Número do Correspondente não deve ser informado"},
    {3, "EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
};

retorno::TabelaMotivos MotivosRendimento() {
    using namespace retorno;
    static const std::vector<Motivo> tabela = [] {
        std::vector<Motivo> mudancas(std::begin(kMudancasRendimento), std::end(kMudancasRendimento));
        for (std::string_view codigo : {"42", "46"})
            mudancas.push_back({3, codigo, TextoMotivo(TabelaMotivosCorrespondente(), 3, codigo)});
        return VarianteMotivos(TabelaMotivosCorrespondenteIndustrial(), mudancas);
    }();
    return tabela;
}

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaRendimento",
        .bancos = {.arquivo = 633, .titulo = 633, .conta = 633, .liquidacao = 633},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Rendimento.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Rendimento.",
        .identificacao = {18, 20},
        .numero_conta = {31, 6},
        .nosso_numero = {95, 13},
        .credito = {386, 6},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = MotivosRendimento()},
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_rendimento, ImportaRetornoCobrancaRendimento, korva::Leiaute);
