#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/FormRegistry.h"
#include "platform/ui/Dialogs.h"
#include "registries/janelas/AbreConsulta.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QDialog;

// A look-up is a modal window that hands its caller the row the user took, typed, as the result of the call that
// opened it: `consulta::abre<TfrmConsFornec>(this, meios())`. The caller never reads the look-up's widgets.
namespace consulta
{
// The row of the look-ups that list codes: the code and its description.
struct Codigo
{
    QString codigo;
    QString descricao;
};

// What the product look-up hands back (the look-up is in the catalog, which windows of this layer open by class
// name): the product of the row taken, its description, barcode and sale price as the grid shows it; id 0 when
// none.
struct ProdutoConsultado
{
    qint64 id = 0;
    QString descricao;
    QString ean;
    QString venda;
};

// What the groupings ask of the product look-up: a product picked, or the rows it lists handed over (by "Busca"
// with its boxes empty) for the special groupings, the product lines or the buyers' lines.
enum class ModoProdutos
{
    Escolha,
    Grupamentos,
    Linhas,
    Compradores
};

// The product look-up in a mode of the groupings: the rows it listed (code and description, empty rows
// included), as it closes.
class ProdutosEntregues
{
public:
    virtual void defineModo(ModoProdutos modo) = 0;
    virtual QList<Codigo> entregues() const = 0;

protected:
    ~ProdutosEntregues() = default;
};

// Opens the product look-up by its class name in `modo` over `dono`, handing it `meios` (the opener's everything:
// a window opened by name may take any part), and answers the rows it handed over; none when it handed none over
// or did not open.
QList<Codigo> produtosEntregues(QWidget *dono, const janelas::Meios &meios, ModoProdutos modo);

// What a look-up hands back. A window of a higher layer that a lower one opens by class name implements it for a
// row type the lower layer declares.
template <class Linha> class Devolve
{
public:
    using Resultado = Linha;
    // The row the look-up holds as it closes; none when it holds nothing.
    virtual std::optional<Linha> escolhida() const = 0;

protected:
    ~Devolve() = default;
};

class Escolha;

// Which row a caller takes: the one the look-up holds as it closes, or only one the user took (a look-up that
// shows its first row in its result fields would otherwise hand that back).
enum class Aceita
{
    Mostrada,
    SoEscolhida
};

namespace detalhe
{
Escolha *observa(QWidget *consulta);
bool escolheu(const Escolha *escolha);
} // namespace detalhe

// Shows a look-up the caller made (one of a family chosen at run time) modally, answers its row and frees it.
// None when it holds nothing or did not come back.
template <class J> std::optional<typename J::Resultado> mostra(J *consulta, Aceita aceita = Aceita::Mostrada)
{
    QPointer<J> janela = consulta;
    const Escolha *escolha = detalhe::observa(janela);
    ui::execModal(janela);
    if (!janela)
        return std::nullopt;
    std::optional<typename J::Resultado> linha;
    if (aceita == Aceita::Mostrada || detalhe::escolheu(escolha))
        linha = janela->escolhida();
    delete janela.data();
    return linha;
}

// Opens look-up J over `dono`, modally, handing it the caller's `meios`; `prepara` gives it its arguments before it
// shows.
template <class J, class M>
std::optional<typename J::Resultado> abre(QWidget *dono, const M &meios, const std::function<void(J &)> &prepara = {},
                                          Aceita aceita = Aceita::Mostrada)
{
    auto *janela = new J(dono, meios);
    if (prepara)
        prepara(*janela);
    return mostra(janela, aceita);
}

// What a look-up opened by class name answered: whether it opened at all (the menus' message said why not) and
// its row.
template <class Linha> struct PorNome
{
    bool aberta = false;
    std::optional<Linha> linha;
};

// The same for a look-up of a higher layer, opened by its class name over `dono` and handed `meios` (the opener's
// everything: the window opened may take any part); it answers through Devolve<Linha>.
template <class Linha>
PorNome<Linha> abrePorNome(const QString &classe, QWidget *dono, const janelas::Meios &meios,
                           const std::function<void(QWidget *)> &prepara = {}, Aceita aceita = Aceita::Mostrada)
{
    PorNome<Linha> resposta;
    const Escolha *escolha = nullptr;
    resposta.aberta = registries::abreConsulta(
        classe, dono, meios,
        [&](QWidget *w)
        {
            escolha = detalhe::observa(w);
            if (prepara)
                prepara(w);
        },
        [&](QWidget *w)
        {
            const auto *d = dynamic_cast<const Devolve<Linha> *>(w);
            if (d && (aceita == Aceita::Mostrada || detalhe::escolheu(escolha)))
                resposta.linha = d->escolhida();
        });
    return resposta;
}


// Whether the user took a row of a look-up's lists (a click on one, or an arrow key moving through one; Escape,
// which closes the look-up, is none) or the look-up only holds the row it showed first.
class Escolha : public QObject
{
public:
    // Watches every list the look-up has.
    explicit Escolha(QWidget *consulta);
    bool escolheu() const { return m_escolheu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_escolheu = false;
};

// A double click on `lista` or Escape on it closes `consulta`, the row taken staying in its result.
void fechaPelaLista(QDialog *consulta, QAbstractItemView *lista);
// Enter on `lista` is a click and a double click on its current row, as the mouse gives them, and never reaches the
// window's default button: a look-up's arrows and Enter pick as its mouse does.
void enterComoDuploClique(QAbstractItemView *lista);
} // namespace consulta
