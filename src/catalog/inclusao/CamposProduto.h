#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include "core/janelas/FormPadrao.h"
#include <utility>

class QByteArray;
class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class StringGrid;
class TFormBase;
namespace janelas
{
struct Meios;
}

// The controls and lists the product registration windows (inclusion and alteration) build alike.
namespace inclusao::campos
{
// The windows' texts are written as UTF-8 literals.
inline QString t(const char *s)
{
    return QString::fromUtf8(s);
}

QComboBox *lista(QWidget *dono, const char *nome, const QStringList &itens, int inicial);
// An edit of at most `tamanho` characters (0: no limit); a field that is not `digitavel` is read-only.
QLineEdit *campo(QWidget *dono, const char *nome, int tamanho = 0, bool digitavel = true);
QCheckBox *caixa(QWidget *dono, const char *nome, const char *texto, bool marcada);
// What ecommerce.desc_det keeps of the web shop's detail.
constexpr int MaximoDescDet = 220;
// The product's text fields that both windows save, tagged with their columns at the window's own limits.
template <class Janela> void marcaColunasProduto(Janela *w)
{
    const std::pair<QLineEdit *, const char *> campos[] = {
        {w->edt_Gondola, "produtos.gondola"}, {w->edt_Mensagem, "produtos.mensagem"},
        {w->edt_RegMS, "produtos.registro_ms"}, {w->edt_NCM, "produtos.ncm"},
        {w->edt_Cest, "produtos.cest"},       {w->edt_Beneficio, "produtos.benef_fiscal"},
        {w->edt_Cfop, "produtos.cfop"},       {w->edt_DescExport, "ecommerce.desc_com"}};
    for (const auto &[e, coluna] : campos)
        TFormBase::setSavedColumn(e, coluna, TFormBase::maxLength(e));
    TFormBase::setSavedColumn(w->MemoDesc, "ecommerce.desc_det", MaximoDescDet);
}
QPushButton *botao(QWidget *dono, const char *nome, const char *texto);
StringGrid *grade(QWidget *dono, const char *nome);
// "0 a", "1 b" ... (or "0-a" without the blank).
QStringList prefixados(const QStringList &itens, bool comEspaco = true);

// Records " * " of fields " | ", each field as it came.
QList<QStringList> registros(const QString &texto);
// Field n (from 0) of a record, trimmed; empty beyond its end.
QString campoDe(const QStringList &r, int n);

// A list's items, in order.
QStringList itensDaLista(const QComboBox *c);
// The sale units of sel_Produtos_004 as the unit list shows them: description "-" abbreviation "-" code.
QStringList itensUnidades(const QString &retUnidades);
// The fiscal profiles packed as the windows read them: "|" id "|" description "|" ICMS "|" CST "|" reduction "|"
// FECP "|" credit "|" export "|" base mode "|".
QStringList itensPerfis(const QString &retPerfilFiscal);
// Fills the product name and brand lists from the session's lists; none is chosen.
void preencheNomesMarcas(const SessaoUsuario &sessao, QComboBox *nomes, QComboBox *marcas);
// Fills the profile list: each entry shows the profile's description and keeps its packed record as its data;
// none is chosen.
void preenchePerfis(QComboBox *lista, const QString &retPerfilFiscal);
// The packed record of an entry of the profile list, the chosen one when no entry is named; empty for none.
QString perfilDoItem(const QComboBox *lista, int indice = -1);
// The entry of the profile list for that profile id; -1 when none.
int indicePerfil(const QComboBox *lista, const QString &id);

// Switches of the registration windows.
// "1 Produto fracionado" enables the price confirmation and the shelf life; any other choice disables them.
void trocaFracionado(const QComboBox *intFra, QWidget *confPeso, QWidget *validade);
// A seasonal product enables its dates and goes to the start; otherwise they are emptied and disabled and the
// focus goes to `depois` (when given).
void trocaSazonal(const QCheckBox *sazonal, QLineEdit *inicio, QLineEdit *fim, QWidget *depois = nullptr);
// The department/section picker: a department (section "000") is refused and the previous code and name come
// back; a code of 4 characters or fewer is emptied.
void escolheSecao(TFormBase *janela, const janelas::Meios &meios, QLineEdit *depSec, QLineEdit *descDep);

// A chosen picture file: false when it cannot be read or holds `limite` bytes or more (`grande`; such a file is
// not read whole). Otherwise its bytes, shown in both picture boxes, and its name without the folder.
bool leImagem(const QString &arquivo, qint64 limite, QLabel *caixa1, QLabel *caixa2, QByteArray &bytes, QString &nome,
              bool &grande);

// Enter in a date: "ddmmyy" or "ddmmyyyy" (any punctuation) becomes the date in the short form; a text of five
// characters or fewer, or no date, says "Data Inválida" and empties the field. An empty field is emptied
// silently unless `vaziaInvalida`.
void Data2(TFormBase *janela, QLineEdit *e, bool vaziaInvalida);
} // namespace inclusao::campos
