#include "pricing/ofertas/frm_PagueXleveY.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/ofertas/Comum.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>

namespace
{
const QString Atualiza = QStringLiteral("Produto Existente na Promoção. Atualiza os Dados");

QString hoje() { return TFuncGerais::Dat_Car(relogio::hoje()); }
QString agora() { return relogio::hora().toString(QStringLiteral("HH:mm:ss")); }
} // namespace

// ---- TfrmPagueXleveY

TfrmPagueXleveY::TfrmPagueXleveY(QWidget *parent, const janelas::MeiosJanela &m) : TPagueLeveBase(parent, m, 4)
{
    setObjectName(QStringLiteral("frmPagueXleveY"));
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumWidth(240);
    montaJanela(cmbLojas);
    connect(btn_GravaBanco, &QPushButton::clicked, this, &TfrmPagueXleveY::btn_GravaBancoClick);
    FormCreate();
}

TfrmPagueXleveY::~TfrmPagueXleveY() = default;

void TfrmPagueXleveY::FormShow()
{
    // the stores are filled once; a later showing keeps what was typed
    if (cmbLojas->count() != 0)
        return;
    dtpInicio->setDate(relogio::hoje().addDays(1));
    dtpFim->setDate(relogio::hoje().addDays(1));
    cmbLojas->clear();
    cmbLojas->addItem(QStringLiteral("00-Pedido p/Todas as Lojas "));
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    cmbLojas->setCurrentIndex(0);
    edtDescPromo->setFocus();
}

QString TfrmPagueXleveY::codigoLoja() const
{
    return cmbLojas->currentText().left(2);
}

void TfrmPagueXleveY::Desabilita()
{
    cmbLojas->setEnabled(false);
    dtpInicio->setEnabled(false);
    dtpFim->setEnabled(false);
}

void TfrmPagueXleveY::btnIncluiClick()
{
    if (!confere(true))
        return;
    const QString tipo = cmbTipo->currentText();
    if (!Confirma(QStringLiteral("Confirma a Inclusão do ") + tipo + QStringLiteral(" ?")))
        return;
    if (const int row = ChecaEanGrade(edtEan->text()); row > 0)
    {
        if (Confirma(Atualiza))
            poeLinha(row, tipo);
        return;
    }
    if (!aceitaItem(0))
        return;
    poeLinha(BuscaVago(), tipo);
    Desabilita();
    edtEan->setFocus();
}

void TfrmPagueXleveY::StringGrid1DblClick()
{
    if (pLinha < 1 || StringGrid1->Cells(ColEan, pLinha).trimmed().size() <= 1 ||
        !Confirma(QStringLiteral("Deseja Excluir o Item ?")))
        return;
    TFuncGerais::GridDeleteLinha(pLinha, *StringGrid1);
}

QString TfrmPagueXleveY::GeraTripa() const
{
    QStringList l;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(ColEan, r).trimmed().size() > 1)
            l << StringGrid1->Cells(ColProduto, r) << StringGrid1->Cells(ColEan, r).trimmed()
              << StringGrid1->Cells(ColTipo, r).left(1);
    return l.join(u'|');
}

void TfrmPagueXleveY::btn_GravaBancoClick()
{
    const QString tripa = GeraTripa();
    if (tripa.size() <= 7)
    {
        Mensagem(QStringLiteral("Informe os Itens da Promoção"), QStringLiteral("Itens Promoção"));
        return;
    }
    const pagueleve::Promocao p = cabecalho();
    if (p.qtComp.isZero() || p.qtLeva.isZero() || p.perDesc.isZero())
    {
        Mensagem(QStringLiteral("Quantidade Comprada, Oferta ou % Desconto não podem ser iguais a Zero"),
                 QStringLiteral("Inclui Promoção"));
        return;
    }
    if (!conecta())
        return;
    db::FunctionAnswer resposta;
    const bool rodou =
        janelas::passoBanco(this,
                            {.local = QStringLiteral("Erro ins_PagueLeve_001, Grava Promoção"),
                             .texto = QStringLiteral("Erro de Gravação Promoção 2 %1"),
                             .titulo = QStringLiteral("Erro Gravando Tabela ")},
                            [&] { resposta = sql().inclui(p, sessao().idUsuario, hoje(), agora(), tripa); });
    if (!rodou)
        return;
    if (!resposta)
    {
        Mensagem(resposta.text, ofertas::TituloInclusao);
        return;
    }
    Mensagem(QStringLiteral("Promoção Gravado com Sucesso"), QStringLiteral("Gravação Promoção"));
    close();
}

void TfrmPagueXleveY::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

// ---- TfrmPagueXleveY_Alt

TfrmPagueXleveY_Alt::TfrmPagueXleveY_Alt(const Escolhida &escolhida, QWidget *parent, const janelas::MeiosJanela &m)
    : TPagueLeveBase(parent, m, 5)
{
    setObjectName(QStringLiteral("frmPagueXleveY_Alt"));
    edtLoja = new QLineEdit(this);
    edtLoja->setObjectName(QStringLiteral("edtLoja"));
    edtLoja->setReadOnly(true);
    edtLoja->setMinimumWidth(200);
    edtIdPromo = new QLineEdit(this);
    edtIdPromo->setObjectName(QStringLiteral("edtIdPromo"));
    edtIdPromo->setReadOnly(true);
    edtIdPromo->setFixedWidth(70);
    edtLoja->setText(escolhida.loja);
    edtIdPromo->setText(escolhida.idPromo);
    auto *loja = new QWidget(this);
    auto *h = new QHBoxLayout(loja);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edtLoja);
    h->addWidget(edtIdPromo);
    montaJanela(loja);
    btn_GravaBanco->setVisible(false);
    // the header of a stored promotion is never changed here
    for (QLineEdit *e : {edtDescPromo, edtQtdComp, edtQtdLeva, edtPerDesc})
        e->setReadOnly(true);
    dtpInicio->setEnabled(false);
    dtpFim->setEnabled(false);
    connect(StringGrid1, &::StringGrid::celulaClicada, this,
            [this](int, int row) { pIdItem = StringGrid1->Cells(ColItem, row); });
    FormCreate();
}

TfrmPagueXleveY_Alt::~TfrmPagueXleveY_Alt() = default;

QString TfrmPagueXleveY_Alt::codigoLoja() const
{
    return edtLoja->text().left(2);
}

QString TfrmPagueXleveY_Alt::tipoGravado(const QString &letra)
{
    if (letra == u"P")
        return QStringLiteral("P Item a Ser Comprado");
    if (letra == u"A")
        return QStringLiteral("A Item pode ser Comprado ou Ofertado");
    if (letra == u"O")
        return QStringLiteral("O Item a ser Ofertado");
    return letra;
}

void TfrmPagueXleveY_Alt::FormShow()
{
    // read once; a later showing keeps what was typed
    if (!edtDescPromo->text().isEmpty())
        return;
    QList<pagueleve::ItemPromocao> itens;
    std::optional<pagueleve::Promocao> p;
    if (!leitura(QStringLiteral("BuscaPromo"), [&] { p = sql().promocao(edtIdPromo->text().toInt(), itens); }) || !p)
        return;
    dtpInicio->setDate(TFuncGerais::Car_Dat(p->inicio));
    dtpFim->setDate(TFuncGerais::Car_Dat(p->fim));
    edtQtdComp->setText(p->qtComp.toString(0));
    edtQtdLeva->setText(p->qtLeva.toString(0));
    edtPerDesc->setText(p->perDesc.toString(2).replace(u'.', u','));
    edtDescPromo->setText(p->descricao);
    for (int i = 0; i < itens.size(); ++i)
    {
        if (i + 1 >= StringGrid1->RowCount())
            StringGrid1->setRowCount(i + 2);
        const auto &it = itens[i];
        StringGrid1->setRows(i + 1, {it.produto, it.ean, it.descricao, tipoGravado(it.tipo), it.item});
    }
    edtEan->setFocus();
}

bool TfrmPagueXleveY_Alt::executa(const std::function<bool()> &passo)
{
    if (!conecta())
        return false;
    bool feito = false;
    const bool rodou = janelas::passoBanco(this,
                                           {.local = QStringLiteral("ExecSql GravaBanco, PagueXleveY"),
                                            .texto = QStringLiteral("Erro Exec Promo X e Y %1"),
                                            .titulo = QStringLiteral("Erro Gravando Tabela ")},
                                           [&] { feito = passo(); });
    return rodou && feito;
}

void TfrmPagueXleveY_Alt::btnIncluiClick()
{
    if (!confere(false))
        return;
    const QString tipo = cmbTipo->currentText();
    if (!Confirma(QStringLiteral("Confirma a Inclusão do ") + tipo + QStringLiteral(" ?")))
        return;
    const int propria = edtIdPromo->text().toInt();
    if (!aceitaItem(propria))
        return;
    const QString letra = tipoEscolhido();
    if (const int row = ChecaEanGrade(edtEan->text()); row > 0)
    {
        if (!Confirma(Atualiza))
            return;
        const QString item = StringGrid1->Cells(ColItem, row);
        if (executa([&] { return sql().altera(item, edtIdProd->text(), letra, hoje(), agora()); }))
            poeLinha(row, tipoGravado(letra), item);
        edtEan->setFocus();
        return;
    }
    pagueleve::Promocao p = cabecalho();
    p.id = propria;
    const pagueleve::ItemPromocao novo{edtIdProd->text(), edtEan->text(), edtDescItem->text(), letra, {}};
    db::FunctionAnswer resposta;
    if (!executa(
            [&]
            {
                resposta = sql().acrescenta(p, novo, hoje(), agora());
                return true;
            }))
        return;
    if (!resposta)
    {
        Mensagem(resposta.text, ofertas::TituloInclusao);
        return;
    }
    poeLinha(BuscaVago(), tipoGravado(letra), resposta.rest().trimmed());
    edtEan->setFocus();
}

void TfrmPagueXleveY_Alt::StringGrid1DblClick()
{
    if (pLinha < 1 || StringGrid1->Cells(ColEan, pLinha).trimmed().size() <= 1 ||
        !Confirma(QStringLiteral("Deseja Excluir o Item ?")))
        return;
    const QString item = StringGrid1->Cells(ColItem, pLinha);
    if (executa([&] { return sql().exclui(item); }))
        TFuncGerais::GridDeleteLinha(pLinha, *StringGrid1);
    else
        Mensagem(QStringLiteral("Exclusão não Concluída"), QStringLiteral("Exclui Item"));
}

void TfrmPagueXleveY_Alt::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
