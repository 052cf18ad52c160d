#pragma once
// The boleto message text of the Caixa and Sicredi remittances: the template
// stored on the bank's row (KORVA_FIN.BANCO.OBSERVACAO_BOLETO) with its
// placeholders filled from the title: "<numero nota>", "<numero pedido>",
// "<codigo cliente>", "<codigo agente>" and "<valor abatimento>". The text
// keeps the template's case, accents and line breaks; the writers fold it.
//
// A lookup that fails (the table unreachable, say) leaves its placeholders in
// the text and writes an entry in the remittance log; the message still goes.
#include <string>
#include <string_view>

namespace korva::remessa {

// The template of the bank's row; "" when there is no row, no template, or
// the lookup fails.
std::string ModeloObservacaoBoleto(int codigo_banco);

// The four substitutions, in the order MontaObservacaoBoleto runs them. Each
// placeholder of the first three is matched exactly (case-sensitive).
std::string SubstituiNumeroNota(std::string texto, double sequencial_titulo);
std::string SubstituiNumeroPedido(std::string texto, double sequencial_titulo);
std::string SubstituiCodigoClienteAgente(std::string texto, double sequencial_titulo);
// While the text holds "<valor abatimento>" in lower case, its first
// occurrence in any case becomes " Conceder Abatimento de 1.234,50 sobre o
// Valor do Título" (nothing when the rebate is not above 0).
void SubstituiValorAbatimento(std::string& texto, double abatimento);

// The message from a template: the four substitutions on it.
std::string MontaObservacaoBoleto(std::string modelo, double sequencial_titulo, double abatimento);

// A title row's VALOR_ABATIMENTO in reais: the 13 digits with 2 implied
// decimals of the usual form ("0000000123456" is 1234.56), or a plain decimal
// ("1234,56", an account on CobreBem) as it stands; empty is 0.
double AbatimentoEmReais(std::string_view valor);

// An amount with the mask ",0.00" of the fixed format settings: 1234.5 gives
// "1.234,50".
std::string FormataValor(double valor);

}  // namespace korva::remessa
