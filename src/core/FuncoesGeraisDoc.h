#pragma once

#include "core/FuncoesGeraisBase.h"
#include "platform/sys/Money.h"

#include <QString>
#include <optional>

class QComboBox;
class StringGrid;

// Second layer of the general helpers (TFuncGerais, FuncoesGerais.h): document numbers, check digits, small files, fiscal tables and composite products.
// Stateless: every routine is static. File helpers never throw; they answer "OK", a number or a line on success
// and a text beginning with "ERR" on failure.
class TFuncGeraisDoc : public TFuncGeraisBase
{
public:
    // Tax-document numbers and pattern checks
    static bool isCNPJ(const QString &CNPJ);
    static bool isCPF(const QString &CPF);
    static bool ValidarCnpjNovo(const QString &CNPJ);
    static bool CnpjNovoRegex(const QString &ACNPJ);
    static QString LimpaCnpjCpf(const QString &cCnpjCpf);
    static QString mascaraCNPJ(const QString &CNPJ);
    static QString mascaraCPF(const QString &CPF);
    static QString mascaraInscricao(const QString &Inscricao, const QString &Estado);
    static QString AcertaInscricao(const QString &lInscricao, int nTamanho);
    static bool ValidarPlaca(const QString &APlaca);
    static bool ValidarEMail(const QString &aStr);
    static bool ChecaIP(const QString &lEndereco);

    // Check digits and generated keys
    static QString Dv_Ean(const QString &Cod);
    static QString Dv_NFe(const QString &lNumNota);
    // The registration in its state's mask when its check digits hold, none otherwise. BA, RN and RO numbers of
    // another length also show a message unless showLengthMessage is false (validators without a window).
    static std::optional<QString> calculaDvInscricao(const QString &Inscricao, const QString &Uf,
                                                     bool showLengthMessage = true);
    static QString GeraChaveAleatoria(int Size);
    static QString MD5_ENC(const QString &texto);

    // Files, folders and report templates
    static void ChecaRelatorio(const QString &cRel, const QString &cRelatorio, const QString &Public_Leitura_Versao);
    static QString lerArquivoBin(const QString &origem, const QString &destino);
    static qint64 Calcula_Tamanho(const QString &NomeArquivo);
    static QString Cria_Arq_Texto(const QString &lArquivo);
    static QString Grava_Arq_Texto(const QString &lArquivo, const QString &lDados);
    static QString Grava_Reg_Texto(const QString &lArquivo, const QString &lDados);
    static QString GravaRegistros(const QString &lArq, const QString &lDados);
    static QString LeRegistro(const QString &wArq, int nRegistro);
    static int ContaRegistros(const QString &wArq);
    static QString BuscaSequencial(const QString &lChave, const QString &wArq, int nTamChave);
    static QString BuscaSequeSub(const QString &lChave, const QString &wArq, int nPosicao, int nTamChave);
    // A terminal's configuration as "|cnpj|tef|", none when the folder holds none that reads whole.
    static std::optional<QString> LeConfigPDV(const QString &lGravacao, const QString &lTripa);
    static std::optional<QString> LeIniPDVP(const QString &lAquivo);
    static bool ChecaCriaSub(const QString &lArquivo, const QString &lTipo = {});
    static bool DirExists(const QString &Name);
    static QString RetornaDir(const QString &lArquivo);

    // Fiscal helpers
    static QString RetornaUF(const QString &lUF);
    static QString RetornaSigla(const QString &lUF);
    static QString ValidaEstado(const QString &lUF);
    static QString Cst_Pis(int nIndice);
    static int retonaIndiceCstPisCof(const QComboBox *cmb, const QString &ccst);
    static int retonaIndiceComboPerfil(const QComboBox *cmb, const QString &cicms, const QString &ccst,
                                       const QString &credBc, const QString &cFecp);
    static int BuscaLoja(const QComboBox *cmb_Loja, const QString &id_lj);
    static QString Refaz_CFOP(const QString &lCfop, const QString &lCST);
    // Per-unit ICMS and PIS+COFINS credits of a received item and the debits on the product's sale price.
    static void CalcImpostos(const QString &lEstado, const QString &lPublic_UF, const QString &lRegime,
                             const QString &lCredIcms, const QString &lCstCad, const QString &lCstPisCad,
                             Money lVlTotal, Money lRedBcCad, Money lIcmsCad, Money lFecpCad, Money pPis,
                             Money pCofins, Money vPis, Money vCofins, const QString &lCstC, const QString &lCfopC,
                             Money lBaseIcmsC, Money lRedBcC, Money lPerIcmsC, Money lVlFecpC, Money lQtdC,
                             Money lVenda, Money lVlIcms, Money &nCrI, Money &nDbI, Money &nCrPis, Money &nDbPis);

    // Composite products
    static void RecalculaComposto(StringGrid *lStringGrid, const QString &ldetComposto);
    static QString SomaComposto(StringGrid *lStringGrid, Money lGanho = {}, int lTipo = 0);

    // Money read from a displayed or typed number (So_Numerosv, decimal comma); 0 when it does not read.
    static Money moneyOf(const QString &text);

private:
    // Money as text: decimal comma, no grouping, no trailing zeros ("8", "1,5").
    static QString moneyText(Money value);
    // Digits with their leading zeros dropped ("0" when none).
    static QString significantDigits(const QString &text);
    // Removes the first "." three times, then the first "-" and the first "/".
    static QString stripDocPunctuation(QString text);
    // Length of the state's registrations: its fixed length, 0 for the states with two lengths (BA, RN, RO), -1 for
    // a text that is no state.
    static int inscricaoLength(const QString &uf);
    // The digits in the state's mask: fixed-length states pad and cut them to their length, the others take the
    // mask of that many digits; empty when there is none.
    static QString inscricaoMasked(const QString &uf, const QString &digits);
};
