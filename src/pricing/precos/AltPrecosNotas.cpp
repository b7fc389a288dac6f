/*
 * Supplies what the windows that reprice from entry notes have in common: the date fields, the
 * choice of date, the reading of the items and the layout. The derived window calls montaJanela to
 * place the widgets and ligaDatas to attach the Enter key. On loading, carregaItens checks the
 * dates through periodo and reads the items; the derived window puts them in the grid and ends
 * with mostraLinhas. What the two buttons do is left to the derived window.
 */
#include "pricing/precos/AltPrecosNotas.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/PrecosSql.h"

#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace precos;

TAltPrecosNotas::TAltPrecosNotas(Editor editor, int colunas, QWidget *parent, const janelas::MeiosJanela &m)
    : TAltPrecosBase(editor, colunas, parent, m)
{
    edt_Inicial = new QLineEdit(this);
    edt_Final = new QLineEdit(this);
    for (auto *e : {edt_Inicial, edt_Final})
        setMaxLength(e, 10);
    Rb_TipoData = new TRadioGroup(QStringLiteral(" Seleciona Data "),
                                  {QStringLiteral("0 Data Digitação/Entrada"), QStringLiteral("1 Data de Recebimento")},
                                  this);
    Rb_TipoData->setItemIndex(0);
    lbl2 = new QLabel(QStringLiteral("Para Alterar o Preço de Venda e suas Respectivas Margens, digite o Novo Preço e "
                                     "Pressione ENTER"),
                      this);
    // Btc1Click and Btc2Click are pure virtual here. They are called only on a click, when the
    // derived window is fully built, never from this constructor.
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc2, &QPushButton::clicked, this, [this] { Btc2Click(); });
}

void TAltPrecosNotas::ligaDatas()
{
    // Both fields share one handler; the sender tells Datas which of them Enter was pressed in.
    for (auto *e : {edt_Inicial, edt_Final})
        OnKeyDown(e, KeyEvent([this](QObject *sender, int &key, Qt::KeyboardModifiers) {
                      if (key == Qt::Key_Return || key == Qt::Key_Enter)
                          Datas(sender);
                  }));
}

// montaGrade writes title c into column c, so the order here must follow the column constants.
// Columns 8 and 27 are the ones that differ between the windows; the list ends with the store at
// index 28, which a grid of 28 columns leaves out.
QStringList TAltPrecosNotas::titulos(const QString &col8, const QString &col27) const
{
    return {QStringLiteral(" Id Prod"),     QStringLiteral("  Descrição do Produto"), QStringLiteral(" Venda"),
            QStringLiteral(" Custo"),       QStringLiteral(" Custo c/Imp"),           QStringLiteral(" Markup Cust"),
            QStringLiteral(" Markup Impo."), QStringLiteral(" Margem c/Imp."),        col8,
            QStringLiteral(" vBC NFe"),     QStringLiteral(" RedBc Nf"),              QStringLiteral(" % ICMS Nf"),
            QStringLiteral(" Fecp Nf"),     QStringLiteral(" Qtd.Unid"),              QStringLiteral(" Vl.Icms Nf"),
            QStringLiteral(" Vl.Prod."),    QStringLiteral(" Red.Bc.Cd"),             QStringLiteral(" % Icms Cd"),
            QStringLiteral(" % Fecp Cd"),   QStringLiteral(" Cst NFe"),               QStringLiteral(" Cfop Nfe"),
            QStringLiteral(" Cst Cd"),      QStringLiteral(" Cfop Cd"),               QStringLiteral(" Créd.?"),
            QStringLiteral(" UF Nfe"),      QStringLiteral(" CRT Nf"),                QStringLiteral(" Cst Pis Cd"),
            col27,                          QStringLiteral(" Loja")};
}

// Checks the two fields and returns the period through the parameters. They are already filled
// when the order check fails, so they count only when the result is true.
bool TAltPrecosNotas::periodo(QString &inicio, QString &fim)
{
    const QString titulo = QStringLiteral("Validação de Datas");
    const auto ini = br::parseDate(edt_Inicial->text().trimmed());
    const auto fin = br::parseDate(edt_Final->text().trimmed());
    // A text under six characters, or one that does not parse as a date, gets the same message,
    // whichever field it is in.
    if (edt_Final->text().trimmed().size() < 6 || edt_Inicial->text().trimmed().size() < 6 || !ini || !fin)
    {
        Mensagem(QStringLiteral("Informe corretamente as Datas"), titulo);
        edt_Inicial->setFocus();
        return false;
    }
    inicio = TFuncGerais::Dat_Car(*ini);
    fim = TFuncGerais::Dat_Car(*fin);
    // In the year-month-day form, text order follows date order: 31 January 2025 is "250131" and
    // sorts before "250201". Equal dates pass, giving a period of one day.
    if (inicio > fim)
    {
        Mensagem(QStringLiteral("Data Inicial Maior que Final"), titulo);
        return false;
    }
    return true;
}

// The period is checked before connecting, so a mistyped date costs no database access. An empty
// result also returns false, after its own message, so on true there is at least one item.
bool TAltPrecosNotas::carregaItens(const QString &loja, const QString &local, QList<QStringList> &itens)
{
    QString inicio, fim;
    if (!periodo(inicio, fim))
        return false;
    lbl_Aguarde->setVisible(true);
    const QString titulo = QStringLiteral("Erro Lendo Tabela");
    if (!janelas::conecta(this))
    {
        lbl_Aguarde->setVisible(false);
        Mensagem(QStringLiteral("Erro Conexão c/ Banco, Cheque Internet"), titulo);
        return false;
    }
    const bool ok = janelas::passoBanco(
        this,
        {.local = local,
         .texto = QStringLiteral("Erro de Leitura. Cheque a Internet/Firewall, por Favor"),
         .titulo = titulo},
        [&]
        { itens = PrecosSql(meios().banco.conexao()).itensNotas(Rb_TipoData->ItemIndex() == 1, inicio, fim, loja); });
    // Hidden here for success and failure alike, before the result is looked at.
    lbl_Aguarde->setVisible(false);
    if (!ok)
        return false;
    if (itens.isEmpty())
    {
        Mensagem(QStringLiteral("Não Encontrei Notas na Data"), QStringLiteral("Precificação p/ NFe Entrada"));
        return false;
    }
    return true;
}

void TAltPrecosNotas::montaJanela(const QString &titulo, QWidget *antes, QWidget *depois)
{
    setWindowTitle(titulo);
    // With CustomizeWindowHint and only the title asked for, Qt gives the window no close button,
    // so it is left through Btc3. Changing the flags hides a visible window, so this belongs
    // before it is shown.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1200, 640);
    auto *principal = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    // The column advances with the field, not with its label, so each pair shares a column.
    // Without `antes` the dates start at column 0.
    int col = 0;
    if (antes)
    {
        topo->addWidget(new QLabel(QStringLiteral("Seleciona a Loja"), this), 0, col);
        topo->addWidget(antes, 1, col++);
    }
    topo->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, col);
    topo->addWidget(edt_Inicial, 1, col++);
    topo->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, col);
    topo->addWidget(edt_Final, 1, col++);
    // The group takes both the label row and the field row.
    topo->addWidget(Rb_TipoData, 0, col++, 2, 1);
    if (depois)
        topo->addWidget(depois, 0, col++, 2, 1);
    topo->addWidget(Btc1, 1, col++);
    topo->setColumnStretch(col, 1);
    principal->addLayout(topo);
    principal->addWidget(StringGrid, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbl2, 1);
    rodape->addWidget(lbl_Aguarde);
    rodape->addWidget(Btc2);
    rodape->addWidget(Btc3);
    principal->addLayout(rodape);
}

// Sorting moves rows, so a row number taken while filling the grid no longer points to the same
// item afterwards.
void TAltPrecosNotas::mostraLinhas()
{
    TFuncGerais::SortStringGrid(*StringGrid, ColDescricao, false);
    Btc1->setEnabled(false);
    // Enabled before the focus call, since Qt gives no keyboard focus to a disabled widget.
    StringGrid->setEnabled(true);
    StringGrid->setFocus();
}
