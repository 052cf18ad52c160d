// Sicredi (748): CNAB 400 only; the credit date as YYYYMMDD at 329-336.
#include "retorno/sicredi.h"

#include "platform/base/format.h"

namespace korva {
namespace retorno {
namespace {

constexpr int kBanco = 748;

// Runs before the records (antes_dos_registros), with a.numero_conta already read from the file.
// It sets the account that every title lookup is narrowed to. It returns false only when the user
// declines to go on.
bool ContaDoArquivo(TF_ArquivoRetornoDetalhe& f, Arquivo400& a) {
    double conta = 0;
    std::string retorno_eletronico;
    // ParametrosRetornoBanco sets conta to 0 when no account of bank 748 has this number.
    f.ParametrosRetornoBanco(conta, retorno_eletronico, kBanco, a.numero_conta);
    // If the account found is not the one chosen on the form, the file's number is searched again
    // as the assignor code. The user is asked only if the result still differs.
    if (conta != f.ContaCorrenteRetorno) {
        const std::string cedente = fmt::FloatToStr(a.numero_conta);
        double original = 0, caucionada = 0;
        // Reset before the second search so that the first search's account does not carry into
        // it.
        conta = 0;
        f.LocalizaContaCorrente(cedente, conta, kBanco, a.numero_conta, 0, original, caucionada, 0);
        // Any answer but Yes ends here with false. With Yes, the file's account is used, even
        // though it differs from the form's.
        if (conta != f.ContaCorrenteRetorno &&
            f.Mensagem("Conta Corrente Selecionada na Tela diferente de Conta Corrente do Arquivo que esta: " +
                           cedente + "! Deseja Continuar?",
                       kMensagemConfirmacao) != kBotaoSim)
            return false;
    }
    // This is the form's account or the file's, as found above. It can be 0 when both lookups
    // found nothing and the form has no account.
    a.conta_titulo = conta;
    return true;
}

}  // namespace

Retorno400 RetornoSicredi() {
    // The account identification is the fixed "0" and there is no account key column. Titles are
    // keyed by seu número (117-126) and also carry nosso número (48-62).
    return {
        .procedimento = "ImportaRetornoCobrancaSicredi",
        .bancos = {.arquivo = kBanco, .titulo = kBanco, .conta = kBanco, .liquidacao = kBanco},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Sicredi.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Sicredi.",
        .tipo_conta_arquivo = "9",
        .conta_arquivo = {6, 5},
        .antes_dos_registros = ContaDoArquivo,
        // The account is found by the assignor code alone.
        .identificacao_fixa = "0",
        .seu_numero = {117, 10},
        .chave_conta = {},
        .chave_titulo = {117, 10},
        .nosso_numero = {48, 15},
        // Retried with its first eight characters when the whole number finds no title.
        .nosso_numero_segunda = {48, 8},
        .despesa = {176, 13},
        .despesa_soma = {},
        .desconto = {241, 13},
        .pago_com_despesa = true,
        .credito = {329, 8},
        .formato_credito = FormatoData::AAAAMMDD,
        .motivos = {.forma = FormaMotivo::Pares,
                    .campo = {319, 10},
                    .tabela = TabelaMotivosSicredi(),
                    .grupo = GrupoOcorrenciaSicredi},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
    };
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_sicredi, ImportaRetornoCobrancaSicredi, korva::retorno::RetornoSicredi);
