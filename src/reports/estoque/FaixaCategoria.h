#pragma once

#include <QString>
#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;
class TFormBase;

namespace report
{
class Report;
}

namespace estoque
{
// A report's range of categories, picked through the category look-up (the codes are not typed): the first and the
// last code, each beside its description and its look-up button "...", children of the window; the window's
// `seguinte` follows them in the tab order.
struct FaixaCategoria
{
    FaixaCategoria(TFormBase *janela, QWidget *seguinte);

    QToolButton *btn1;
    QToolButton *btn2;
    QLineEdit *edt_Categoria;
    QLineEdit *edt_DescCategoria;
    QLineEdit *edt_Categoria2;
    QLineEdit *edt_DescCategoria2;

    // The rows from `linha` on, under their captions and over the look-up's note; the next free row.
    int monta(QGridLayout *g, int linha) const;
    // The look-up's choice into the first code (`primeira`) or the last; none empties it.
    void escolhe(bool primeira) const;
    // A store chosen in `lojas` and both codes given, in order: the store's code; nullopt after the message.
    std::optional<QString> confere(QComboBox *lojas) const;

private:
    TFormBase *m_janela;
};

// The template at `caminho` loaded into `rel` and headed with the store `loja` ("Loja", "Cliente"); false after the
// missing template's notice under `tituloFalta`.
bool carregaModelo(TFormBase *janela, report::Report &rel, const QString &caminho, const QString &loja,
                   const QString &tituloFalta);
} // namespace estoque
