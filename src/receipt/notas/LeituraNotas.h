#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QLabel;
class QWidget;
class TColorButton;
class TConsultaLista;
class TFormBase;

namespace db
{
class DbQuery;
}

namespace receipt::notas
{
// Opens a picker's statement and hands every row to `linha` with its index from 0. Says the lost-connection notice
// when the statement cannot run, and the two "Erro Lendo Tabela" messages (the row counted from
// `primeiraLinha`) when a row cannot be read; the rows read before stay. False after a failure or when nothing was
// found.
bool leLinhas(TFormBase &janela, const QString &lOperacao, const std::function<void(db::DbQuery &)> &prepara,
              const std::function<void(const db::DbQuery &, int)> &linha, int primeiraLinha);
// leLinhas into a look-up's list with its title in row 0: each record's cells from row 1 (those read before a
// failure too), the list grown as needed, the wait indicator shown meanwhile.
bool leNaGrade(TConsultaLista &janela, QLabel *img, QLabel *lbl, const QString &lOperacao,
               const std::function<void(db::DbQuery &)> &prepara,
               const std::function<QStringList(const db::DbQuery &)> &celulas);

// The pickers' bottom line: the hint, the wait indicator (hidden) and "Fecha Tela".
struct Rodape
{
    QLabel *img_Aguarde, *lbl_Aguarde, *lblExcluiGrid;
    TColorButton *Btc_Fechar;
    QHBoxLayout *layout;
};
Rodape montaRodape(QWidget *janela, const QString &dica);
// Shows (and lets paint) or hides the wait indicator.
void mostraAguarde(QLabel *img, QLabel *lbl, bool mostra);
} // namespace receipt::notas
