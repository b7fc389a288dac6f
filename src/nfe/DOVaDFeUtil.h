#pragma once

// Access key of the fiscal documents, the field validators the XML writer calls, the signature template, the
// CSRT hash, document extraction, municipality names and the current time in the configured zone.

#include "nfe/DOVaSSLTypes.h"
#include "nfe/DOVaTimeZone.h"

#include <QDateTime>
#include <QString>

class TDOVaIBGE;

namespace DOVaDFeUtil
{
// The 44-character key. ACodigo 0 or -1 asks for a random code; below -1 gives the code 0. ASiteAutorizador -1
// gives an eight-digit code, otherwise the site digit and the code's last seven digits.
QString GerarChaveAcesso(int AUF, const QDateTime &ADataEmissao, const QString &ACNPJ, int ASerie, int ANumero,
                         int AtpEmi, int ACodigo, int AModelo, int ASiteAutorizador = -1);
// A random code of at most ADigitos digits, from the system's secure random source, that ValidarCodigoDFe
// accepts for the document number.
int GerarCodigoDFe(int AnDF, int ADigitos = 8);
bool ValidarCodigoDFe(int AcDF, int AnDF, int ADigitos = 8);
// The modulo 11 check digit of a 43-character key body (literal prefix removed); false unless 43 remain.
bool GerarDigito(int &Digito, const QString &chave);
bool ValidarChave(const QString &chave);
QString FormatarChaveAcesso(const QString &AValue);
QString FormatarNumeroDocumentoFiscal(const QString &AValue);
// The text from the first of its first two consecutive digits on; empty when it has none.
QString RemoverLiteralChave(const QString &AChave);
QString ExtrairModeloChaveAcesso(const QString &AChave);
int ExtrairUFChaveAcesso(const QString &AChave);
int ExtrairSerieChaveAcesso(const QString &AChave);
int ExtrairTipoEmissaoChaveAcesso(const QString &AChave);
int ExtrairCodigoChaveAcesso(const QString &AChave);
int ExtrairDigitoChaveAcesso(const QString &AChave);
// The issuer's CPF (11 characters) or CNPJ (14), chosen by model, issue type and series.
QString ExtrairCNPJCPFChaveAcesso(const QString &AChave);

bool ValidarCodigoUF(int Codigo);
bool ValidarUF(const QString &UF);
bool ValidarMunicipio(int Municipio);
// 1 listed; 0 unlisted with a right check digit; -1 unlisted with a wrong one.
short ValidarCodigoPais(int iPais);
bool ValidarAAMM(const QString &AAMM);
bool ValidarCListServ(int cListServ);
bool ValidarMod(int modelo, double versao);
bool ValidarNumeros(const QString &s);
bool ValidarISUF(const QString &ISUF);
bool ValidaRE(const QString &AValue);
bool ValidaDrawback(const QString &AValue);
bool ValidaRECOPI(const QString &AValue);
bool ValidaNVE(const QString &AValue);
bool ValidarCNPJ(const QString &numero);
bool ValidarCPF(const QString &numero);
bool ValidarCNPJouCPF(const QString &numero);
bool ValidarIE(const QString &IE, const QString &UF);
bool ValidarGTIN(const QString &numero);
bool ValidarPrefixoGTIN(const QString &numero);

// The street number trimmed; with Corrigir, one or two digits are zero-filled to three.
QString ExecutarAjusteTagNro(bool Corrigir, const QString &Nro);

bool XmlEstaAssinado(const QString &AXML);
QString SignatureElement(const QString &URI, bool AddX509Data, const QString &IdSignature = QString(),
                         TSSLDgst Digest = dgstSHA1, const QString &IdSignatureValue = QString(),
                         TSSLC14NMode C14NMode = cmC14N_1_0);
// The identifier the signature references; raises RIREdEZiRuzoradir when its quotes are missing.
QString EncontrarURI(const QString &AXML, const QString &docElement = QString(),
                     const QString &IdAttr = QStringLiteral("Id"));
QString ObterDFeXML(const QString &AXML, const QString &Grupo, const QString &NameSpace);
// Base64 of the SHA-1 of CSRT followed by the key, in the single-byte code page.
QString CalcularHashCSRT(const QString &ACSRT, const QString &AChave);

// The shared municipality table, its cache file pointed at the folder (the program's folder when empty).
TDOVaIBGE &GetDOVaIBGE(const QString &APathArqMun = QString());
QString ObterNomeMunicipio(int AcMun, QString &AxUF, const QString &APathArqMun = QString(),
                           bool RaiseException = false);
int ObterCodigoMunicipio(const QString &AxMun, const QString &AxUF, const QString &APathArqMun = QString());

// The current time in the zone the component's settings give for its web-service state.
QDateTime DataHoraTimeZoneModoDeteccao(const TTimeZoneConf &conf, const QString &UF);
}
