#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class StringGrid;
class TFormBase;

// The look-up by tag of the product windows: one fixed statement per tag ("Família", "NCM", "CFOP", "NatRec",
// "Benef", "Cbs", "Perfiscal") with the typed code bound, its answer copied into the window's fields. What differs
// between the windows (tags known, wait sign, failure messages, the revenue nature not found, the family rows) is
// the table `perfilBusca`, so every window runs this one routine.
namespace inclusao
{
enum class JanelaProduto
{
    Alteracao,     // several stores
    AlteracaoMono, // one store
    Inclusao,      // several stores
    InclusaoMono,  // one store
    Reduzida       // the reduced registration
};

struct PerfilBusca
{
    enum class Aguarde
    {
        Nenhum,
        MostraSo,     // shown here, hidden by the caller
        MostraEsconde // shown and hidden here
    };
    enum class Familia
    {
        Alteracao, // the product itself left out, a listed member keeps its row, else the first free row
        Registro,  // each member on the grid row of its record number
        Aviso      // no grid: a member found is a warning and the answer false
    };
    QStringList tags;
    Aguarde aguarde = Aguarde::Nenhum;
    // A statement that fails: the lost-connection notice first, then the tag's message (when `porTag`).
    bool semConexao = true;
    bool porTag = false;
    QString tituloTag;        // empty: the default title
    bool textoDoErro = false; // the tag's message followed by the database's text
    QString cbsFalhou;        // the tag's message of "Cbs" (empty: none)
    QString natRecVazia;      // the revenue nature field when no nature is found
    bool natRecPorCst = false; // the nature looked up within the product's PIS/COFINS CST
    Familia familia = Familia::Alteracao;
};

const PerfilBusca &perfilBusca(JanelaProduto janela);

// The window's fields the answers go to; those a window lacks stay null.
struct AlvosBusca
{
    QLineEdit *edt_Desc_NCM = nullptr, *edt_DescCFOP = nullptr, *edt_NatRec = nullptr, *edt_DescBenef = nullptr;
    std::function<void(const QString &)> descReceita;
    QLineEdit *edtIdCbs = nullptr, *edtCstIbs = nullptr, *edtClassCbs = nullptr, *edtPerCbs = nullptr,
              *edtRedCbs = nullptr, *edtPerIs = nullptr, *edtPerSuf = nullptr, *edtPerMun = nullptr;
    StringGrid *Grid_Vinculos = nullptr;
    std::function<QString()> idProprio; // the product altered (left out of its family)
    std::function<void(bool)> aguarde;
};

// One look-up. `pCstPisRec` is the exchange text of the fiscal handlers: "NatRec" leaves the nature's CSTs in it,
// "Benef" takes the product's ICMS CST in it and turns it into "ER" when the benefit does not apply to that CST.
// `cst` is the product's PIS/COFINS CST for the windows that look the nature up within it. Answers true when a row
// was found and copied ("Família": when the statement ran, save the reduced registration's warning).
bool buscaPorTag(TFormBase &janela, JanelaProduto tipo, const AlvosBusca &alvos, const QString &tag,
                 const QString &codigo, QString &pCstPisRec, const QString &cst = {});
} // namespace inclusao
