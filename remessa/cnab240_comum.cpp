#include "remessa/cnab240_comum.h"

#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva::remessa::cnab240 {
namespace {

std::string Segundo(const Remessa& r, NomeColuna coluna) {
    return std::string(utf8::Copy(r.Texto(coluna), 2, 1));
}

}  // namespace

// Lines before the lot's first segment: the file header and the lot header.
std::string SequenciaLote(const Remessa& r) { return fmt::IntToStr(r.NumeroLinha() - 2); }
// Every line but the file header, up to the lot trailer itself.
std::string RegistrosLote(const Remessa& r) { return fmt::IntToStr(r.NumeroLinha() - 1); }
// The same without the lot's header and trailer.
std::string SegmentosLote(const Remessa& r) { return fmt::IntToStr(r.NumeroLinha() - 3); }
std::string RegistrosArquivo(const Remessa& r) { return fmt::IntToStr(r.NumeroLinha()); }

std::string TipoInscricaoEmpresa(const Remessa& r) { return Segundo(r, "TIPO_INSCRICAO_EMPRESA"); }
std::string TipoInscricaoCliente(const Remessa& r) { return Segundo(r, "TIPO_INSCRICAO_CLIENTE"); }
std::string TipoInscricaoSacadorAvalista(const Remessa& r) { return Segundo(r, "TIPO_INSCRICAO_SAC_AVAL_240"); }

std::string Emissao(const Remessa& r) { return r.Numero("IMPRIME_BOLETO") == 0 ? "1" : "2"; }

std::string CodigoJuros(const Remessa& r) { return r.Numero("PORCENTAGEM_MORA_DIARIA") > 0 ? "2" : "0"; }
std::string CodigoDesconto(const Remessa& r) { return r.Numero("VALOR_DESCONTO") > 0 ? "1" : "0"; }
std::string CodigoProtesto(const Remessa& r) { return r.Numero("DIAS_PROTESTO") > 0 ? "2" : "3"; }
std::string DiasProtesto(const Remessa& r) { return r.Numero("DIAS_PROTESTO") > 0 ? r.Texto("DIAS_PROTESTO") : "00"; }
std::string CodigoMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0 ? "2" : "0"; }
std::string Modalidade756(const Remessa& r) { return r.Numero("TIPO_COBRANCA") == 1 ? "03" : "01"; }

std::size_t SacadorImpresso(const Remessa& r) { return r.Inteiro("IMPRIME_SACADOR_AVALISTA") == 1 ? 1 : 0; }

}  // namespace korva::remessa::cnab240
