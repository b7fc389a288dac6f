#pragma once

#include "platform/sys/Money.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <initializer_list>

class QComboBox;
class QPainter;
class QRect;
class QTableView;
class StringGrid;

// Text, dates, packed texts and grids: the first layer of the general helpers (TFuncGerais, FuncoesGerais.h).
// Class-wide routines that keep no state besides fixed tables; each theme has its own source file.
class TFuncGeraisBase
{
public:
    TFuncGeraisBase() = delete;

    // ---- Text and numbers (FuncoesGerais_Texto.cpp)

    static QString So_NumerosT(const QString &wString); // the digits; "0" when there are none
    static QString So_Numerosv(const QString &wString); // a number text with one decimal comma at most
    static QString TrocaCaracter(const QString &lString, const QString &lOld, const QString &lNew);
    static QString ZeroEsquerda(const QString &lString, int lTamanho);        // at most 53 zeros added
    static QString completaZerosEsquerda(const QString &valor, int tamanho);  // no limit
    static QString BrancosEsquerda(const QString &lString, int lTamanho);     // at most 54 blanks added
    static QString CompletaBrancosDireita(const QString &valor, int tamanho); // exactly tamanho characters
    static QString CompletaPontosDireita(const QString &valor, int tamanho);  // exactly tamanho characters
    static QString RemoveAcento(const QString &pText); // 7-bit ASCII by the best-fit mapping, "?" otherwise
    static int contaCharEspecifico(const QString &psTexto, QChar pcChar);
    static bool ExisteSubstring(const QString &OQue, const QString &Onde);
    static QString RetornaBranco(const QString &cTexto);
    static QString NaoNulo(const QString &lCampo, const QString &lTipo);
    static QString Retorna_IntFra(Money nNum);           // three decimals only when the value has a fraction
    static Money Arredonda(Money lValor, int lDecimais); // half away from zero; 0 decimals: unchanged
    static Money RecalculaIndice(Money lCalculado, Money lPercentual, Money lBase);
    static bool IntToBool(int nInt) { return nInt != 0; }
    static int BoolToInt(bool bBool) { return bBool ? 1 : 0; }
    static void SortArray(QStringList &Matriz);                      // by character code, case-sensitive
    static int VetorDeleteLinha(int RowNumber, QStringList &Matriz); // 0, or -1 for an index out of range

    // ---- Dates and inverted dates "yymmdd" (FuncoesGerais_Datas.cpp)

    static const QStringList &VetMeses();       // "Janeiro" .. "Desembro"
    static QDate DataZero();                    // 30/12/1899, the date of an empty text
    static QString Dat_Car(const QDate &dData); // "yymmdd"; "000000" for an invalid date
    // "yymmdd" (year 20yy) or a displayed date; the zero date for fewer than 6 characters; an invalid date
    // (after "Data Inválida") for anything that is no date.
    static QDate Car_Dat(const QString &dData);
    static QString DataInvToStr(const QString &lData);         // "yymmdd" -> "dd/mm/yy"
    static QString StrToDataInv(const QString &lData);         // "dd/mm/yy" or "dd/mm/yyyy" -> "yymmdd"
    static QString RetornaStringData(const QString &lDataInv); // "yymmdd" -> "dd/mm/yyyy"
    static QString Verifica_FormataData(const QString &lData); // typed date -> "dd/mm/yyyy", or empty
    static bool Valida_Data(const QString &lData);
    // A typed date with "/" separators ("dd/mm/yy" from ddmmyy, "dd/mm/yyyy" from ddmmyyyy), or empty.
    static QString Valida_FormataData(const QString &lData);
    static void RetornaMeses(QComboBox &cbMeses);

    // ---- Packed texts "|a|b|c|" and other field readers (FuncoesGerais_Tripa.cpp)

    static QString Le_Campo(int nNumCampo, const QString &lString);    // value n (from 1), untrimmed
    static QString Le_Campo2(int nNumCampo, const QString &lString);   // trimmed
    static QString Le_Campo3(int nNumCampo, const QString &lString);   // last value of a record with no closing bar
    static QString Le_CampoCsv(int nNumCampo, const QString &lString); // ";"-separated, value 0 first
    static QString Le_CampoDelimitado(int nNumCampo, const QString &lString, const QString &lDelim);
    static QString parteTexto(const QString &Frase, const QString &Parte); // the text before Parte
    // Value of the member named by xCampo ("\"ncm\":") in a JSON answer; null gives "0", a missing member "".
    static QString RetornaCampoJson(const QString &xCampo, const QString &xJson);
    // A value as it may go into a packed text: a "|" inside would shift every later field.
    static QString campoTripa(const QString &value);

    // ---- String grids: row 0 is the title row and is never cleared, copied or sorted (FuncoesGerais_Grid.cpp)

    // The shared cell painter: alternating row colours, title row and column 4 in bold.
    static void DesenhaGrid(StringGrid &Grid, int ACol, int ARow, const QRect &Rect, QPainter &Canvas);
    // The same painter with other columns than 4 in bold.
    static void DesenhaGrid(StringGrid &Grid, int ACol, int ARow, const QRect &Rect, QPainter &Canvas,
                            std::initializer_list<int> colunasNegrito);
    // The painter's background of a row.
    static QColor CorLinhaGrid(int ARow);
    // Makes DesenhaGrid the grid's draw-cell handler.
    static void DesenhaGrid(StringGrid &Grid);
    static void LimpaGrid(StringGrid &lStringGrid, int nLinhas);
    static void SortStringGrid(StringGrid &GenStrGrid, int ThatCol, bool eData);
    static void GridDeleteLinha(int RowNumber, StringGrid &Grid);
    static void GridMarcaLinha(int lCol1, int lCol2, StringGrid &Grid);
    static int GridRelaciona(int lLinha, const StringGrid &GridChamada, const StringGrid &GridDestino);
    static void CopiaGrid(const StringGrid &GridOrigem, StringGrid &GridDestino);
    static void CopiaGridSe(const StringGrid &GridOrigem, StringGrid &GridDestino, int lCol);
    static void CopiaGridExcluindo(const StringGrid &GridOrigem, StringGrid &GridDestino, int lCol,
                                   const QString &lConteudo);
    static void CopiaGridLinhas(const StringGrid &GridOrigem, StringGrid &GridDestino, int lLinhaIni, int lLinhaFim);
    static int BuscaGrid(const QString &lDado, int lColuna, const StringGrid &GridBusca); // -1 when none
    static int BuscaGrid2(const QString &lDado1, const QString &lDado2, int lColuna1, int lColuna2,
                          const StringGrid &GridBusca);
    static int BuscaGridLivre(StringGrid &GridBusca); // first free data row; grows the grid when full

    // Database grids: a column's minimum width (its field's tag) is the model's horizontal header data under
    // this role; 0 or none leaves the column as it is.
    static constexpr int FieldTagRole = Qt::UserRole + 1;
    static void AutoSizeDBGrid(QTableView &xDBGrid);
};
