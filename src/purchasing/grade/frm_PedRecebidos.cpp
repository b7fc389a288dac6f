/*
 * Takes a store and a first receipt date and prints the order items of the selection given at
 * construction. The click handler checks the inputs, has abreRecebidos open the query inside a
 * guarded step, and goes on to the template and its variables only when that step succeeds. The
 * selection also decides the window's class name, title, template and error label. On closing, the
 * shared query is released before the connection.
 */
#include "purchasing/grade/frm_PedRecebidos.h"

#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
const QString kTituloPedRecebidos = QStringLiteral("Pedidos");
}

TfrmPedRecebidos::TfrmPedRecebidos(QWidget *parent, const janelas::MeiosRelatorio &m, Selecao selecao)
    : janelas::JanelaRelatorio<TFormBase>(
          parent, m, {.periodo = janelas::Periodo::Nenhum, .planilha = false, .limite = false, .imprimeCor = true}),
      m_selecao(selecao)
{
    // One class stands for two windows, so each takes the name of its selection; dropping the
    // leading T gives the object name, "TfrmPedDivergentes" becoming "frmPedDivergentes".
    const QString nome =
        selecao == Selecao::Divergentes ? QStringLiteral("TfrmPedDivergentes") : QStringLiteral("TfrmPedNaoAtendidos");
    forms::nomeia(this, nome);
    setObjectName(nome.mid(1));
    setWindowTitle(selecao == Selecao::Divergentes ? QStringLiteral("Imprime Pedidos com Divergência - PED001")
                                                   : QStringLiteral("Imprime Pedidos Não Atendidos - PED002"));
    edtReceb = new QLineEdit(this);
    edtReceb->setObjectName(QStringLiteral("edtReceb"));
    edtReceb->setFixedWidth(100);
    // Room for a full date with separators, 10 characters as in 05/03/2024.
    setMaxLength(edtReceb, 10);
    ColorButton1 = new TColorButton(QStringLiteral("Fechar"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    for (QPushButton *b : {btnImprime, static_cast<QPushButton *>(ColorButton1)})
        b->setMinimumSize(110, 30);
    // the date before the buttons
    setTabOrder(edtReceb, btnImprime);
    setTabOrder(btnImprime, ColorButton1);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1);
    g->addWidget(
        janelas::rotulo(QStringLiteral("Listar Pedidos cujo Recebimento da NFe seja igual ou  maior a Data"), this), 1,
        0, 1, 2);
    g->addWidget(edtReceb, 2, 0);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprime);
    botoes->addWidget(ColorButton1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addStretch();
    raiz->addLayout(botoes);
    resize(520, 200);

    connect(btnImprime, &QPushButton::clicked, this, [this] { btcBaixaClick(); });
    connect(ColorButton1, &QPushButton::clicked, this, &QWidget::close);
    OnKeyPress(edtReceb, &TFormBase::SoNumeros);
    OnExit(edtReceb, &TFormBase::Datas);
    // Called once the controls and their handlers exist.
    FormCreate();
}

void TfrmPedRecebidos::FormShow()
{
    iniciaFiltro(false);
}

QString TfrmPedRecebidos::nomeLoja(const QString &entrada)
{
    // Skips the number and dash, then stops one character short of the bar, where a space is
    // expected. "01-LOJA | SP" has the bar at 8, so 8 - 4 = 4 characters give "LOJA". Without a
    // bar the rest is taken and trimmed. The floor of 0 keeps a very early bar from giving mid() a
    // negative length, which would return the whole rest.
    const qsizetype barra = entrada.indexOf(u'|');
    return barra < 0 ? entrada.mid(3).trimmed() : entrada.mid(3, qMax<qsizetype>(0, barra - 4));
}

void TfrmPedRecebidos::btcBaixaClick()
{
    // An index of -1 means no store is chosen, and the statement needs one.
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"), kTituloPedRecebidos);
        cmbLojas->setFocus();
        return;
    }
    // Catches an empty or cut-off date before the parser sees it.
    if (edtReceb->text().trimmed().size() < 6)
    {
        Mensagem(QStringLiteral("Informe a Data"), kTituloPedRecebidos);
        edtReceb->setFocus();
        return;
    }
    // Unparsed text falls back to a null date, so the validity test below refuses it as well.
    const QDate data = br::parseDate(edtReceb->text().trimmed()).value_or(QDate());
    if (!data.isValid())
    {
        Mensagem(QStringLiteral("Informe a Data"), kTituloPedRecebidos);
        edtReceb->setFocus();
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Imprimir ?")))
        return;
    TDataModule1R &dmr = relatorios();
    // told under its own title
    const janelas::PassoImpressao passo{.local = m_selecao == Selecao::Divergentes
                                                     ? QStringLiteral("Erro DataModulo1R, Select frmPedDivergentes")
                                                     : QStringLiteral("Erro DataModulo1R, Select frmPedNaoAtendidos"),
                                        .titulo = QStringLiteral("Impressão de Despesas"),
                                        .noRelatorio = true};
    // The lambda captures by reference and runs within this call. When the step returns false the
    // handler ends here, so no template is loaded over a query that did not open.
    if (!abreImpressao(passo,
                       [&]
                       {
                           // The store goes as the number in the entry's first two characters
                           // ("01-MATRIZ" gives 1), the date as yymmdd text (5 March 2024 gives
                           // "240305").
                           purchasing::grade::abreRecebidos(dmr, m_selecao, cmbLojas->currentText().left(2).toInt(),
                                                            data.toString(QStringLiteral("yyMMdd")));
                       }))
        return;
    const QString modelo = m_selecao == Selecao::Divergentes ? QStringLiteral("Rel_DivPedidos.fr3")
                                                             : QStringLiteral("Rel_FaltaPedidos.fr3");
    if (dmr.CarregaRelatorio(modelo, QStringLiteral("Impressão Rel.Despesas"), false, this))
    {
        // The variable names belong to the templates: Fornec receives the first receipt date and
        // Cliente the name from the network list's second entry, empty when there is none.
        report::Report &rel = dmr.frxReport11;
        rel.setVariable(QStringLiteral("Loja"), nomeLoja(cmbLojas->currentText()));
        rel.setVariable(QStringLiteral("Cliente"),
                        sessao().lojasRede.size() > 1 ? nomeLoja(sessao().lojasRede[1]) : QString());
        rel.setVariable(QStringLiteral("Fornec"), br::formatDate(data));
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
        // A report that could not be prepared has no preview; its error text is shown in place.
        if (rel.prepare())
            rel.showPreview(this);
        else
            Mensagem(rel.errorString());
    }
    ColorButton1->setFocus();
}

void TfrmPedRecebidos::closeEvent(QCloseEvent *event)
{
    // The shared query is closed while the connection it reads from is still open.
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
    TFormBase::closeEvent(event);
}
