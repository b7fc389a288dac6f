#include "fiscal/relatorios/frm_CompVendCfop.h"

#include "core/Data_Modulo1.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbQuery.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/StagingLocal.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
const QString kModeloCompVendCfop = QStringLiteral("Rel_ComprasVendasCfop.fr3");
const QString EntradasIcms = QStringLiteral("Entradas Icms");
const QString SaidasIcms = QStringLiteral("Saídas Icms");
const QString PisEntradas = QStringLiteral("Pis Entradas");
const QString CofinsEntradas = QStringLiteral("Cofins Entradas");
const QString PisSaidas = QStringLiteral("Pis Saídas");
const QString CofinsSaidas = QStringLiteral("Cofins Saídas");
const QStringList CstPisCofins = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"),
                                  QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("49"),
                                  QStringLiteral("99")};

const QString SqlRegime = QStringLiteral("SELECT regime FROM lojas WHERE id_loja = :loja");
const QString Compras = QStringLiteral(
    "FROM nota_items WHERE recebimento >= :ini AND recebimento <= :fim AND tpnf = '0' AND loja = :loja ");
const QString Vendas = QStringLiteral(
    "FROM vendas LEFT JOIN produtos pr ON id_prod = pr.id_produto LEFT JOIN perfil_fiscal p ON "
    "pr.perfil_fiscal = p.id_perfil_fiscal WHERE dat_vend >= :ini AND dat_vend <= :fim AND id_loja = :lojan");
// The ICMS of each sale: its value at the profile's rate less the base reduction, rounded to cents.
const QString SqlSaidasIcms = QStringLiteral(
    "SELECT sum(c1.val_vend) AS vendas, c1.icms, sum(c1.vlicms) AS vlicm, c1.cfop, c1.cst FROM "
    "(SELECT pr.cfop, p.cst, val_vend, round(val_vend * (p.icms - (p.icms * p.redbc / 100)) / 100, 2) AS vlicms, "
    "p.icms ") + Vendas + QStringLiteral(") AS c1 GROUP BY c1.cfop, c1.cst, c1.icms ORDER BY c1.cfop, c1.cst, c1.icms");
const QString SqlPisCofinsSaidas = QStringLiteral(
    "SELECT sum(c1.val_vend) AS vendas, c1.cst_piscofins FROM (SELECT pr.cst_piscofins, val_vend ") + Vendas +
    QStringLiteral(") AS c1 GROUP BY c1.cst_piscofins ORDER BY c1.cst_piscofins");

QString sqlDe(const QString &tag)
{
    if (tag == EntradasIcms)
        return QStringLiteral("SELECT sum(vprod) AS prod, sum(vbc) AS base, sum(vicms) AS vlicms, cfop, cst ") +
               Compras + QStringLiteral("GROUP BY cfop, cst ORDER BY cfop, cst");
    if (tag == PisEntradas)
        return QStringLiteral("SELECT cstpis, sum(vprod) AS prod, sum(vbcpis) AS base, sum(vpis) AS vlicms ") +
               Compras + QStringLiteral("GROUP BY cstpis ORDER BY cstpis");
    if (tag == CofinsEntradas)
        return QStringLiteral("SELECT cstcofins, sum(vprod) AS prod, sum(vbccofins) AS base, sum(vcofins) AS vlicms ") +
               Compras + QStringLiteral("GROUP BY cstcofins ORDER BY cstcofins");
    if (tag == SaidasIcms)
        return SqlSaidasIcms;
    return SqlPisCofinsSaidas;
}

QString numero(const db::DbField &f)
{
    return report::StagingLocal::texto(f.IsNull() ? Money() : f.AsCurrency());
}

// value x rate / 100, cut (not rounded) to cents
Money truncado(Money valor, Money taxa)
{
    const __int128 p = __int128(valor.raw()) * taxa.raw(); // 1e-8
    const __int128 centavos = p / (__int128(100) * 1000000);  // to cents, over 100
    return Money::fromRaw(int64_t(centavos * 100));
}

// "dd/mm/yyyy" to the inverted date "yymmdd".
QString invertida(const QString &data)
{
    return data.mid(8, 2) + data.mid(3, 2) + data.left(2);
}
} // namespace

TfrmCompVendCfop::TfrmCompVendCfop(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    connect(Btc1, &QPushButton::clicked, this, &TfrmCompVendCfop::Btc1Click);
    connect(cb_Loja, &QComboBox::currentIndexChanged, this, &TfrmCompVendCfop::cb_LojaChange);
    FormCreate();
    OnKeyPress(edt_Inicial, &TfrmCompVendCfop::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmCompVendCfop::edt_InicialKeyPress);
}

TfrmCompVendCfop::~TfrmCompVendCfop()
{
    if (frmCompVendCfop == this)
        frmCompVendCfop = nullptr;
}

void TfrmCompVendCfop::setupUi()
{
    setObjectName(QStringLiteral("frmCompVendCfop"));
    setWindowTitle(QStringLiteral("Compra x Vendas por CFOP / CST - FIS001"));
    cb_Loja = new QComboBox(this);
    cb_Loja->setObjectName(QStringLiteral("cb_Loja"));
    cb_Loja->setMinimumWidth(300);
    edt_Inicial = new QLineEdit(this);
    edt_Inicial->setObjectName(QStringLiteral("edt_Inicial"));
    edt_Final = new QLineEdit(this);
    edt_Final->setObjectName(QStringLiteral("edt_Final"));
    for (QLineEdit *e : {edt_Inicial, edt_Final})
    {
        TFormBase::setMaxLength(e, 6);
        e->setFixedWidth(100);
    }
    Btc1 = new QPushButton(QStringLiteral("Imprime Relatório"), this);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid"));

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cb_Loja, 0, 1, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 1, 0);
    g->addWidget(edt_Inicial, 1, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 1, 2);
    g->addWidget(edt_Final, 1, 3);
    g->setColumnStretch(4, 1);
    g->addWidget(Btc1, 1, 5);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid1, 1);
    resize(620, 420);
    limpaGrade();
}

void TfrmCompVendCfop::limpaGrade()
{
    StringGrid1->setRowCount(0);
    StringGrid1->setColCount(6);
    StringGrid1->setRowCount(10);
    const std::pair<const char *, int> cabecalho[] = {{" Tipo", 120}, {" Vl.Prod.", 90}, {" Base", 90},
                                                      {" Valor", 90}, {" Cfop", 60},     {" Cst", 60}};
    for (int c = 0; c < 6; ++c)
    {
        StringGrid1->setCells(c, 0, QString::fromUtf8(cabecalho[c].first));
        StringGrid1->setColWidth(c, cabecalho[c].second);
    }
}

int TfrmCompVendCfop::proximaLinha() const
{
    int r = 1;
    while (r < StringGrid1->RowCount() && !StringGrid1->Cells(0, r).isEmpty())
        ++r;
    return r;
}

void TfrmCompVendCfop::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmCompVendCfop::FormShow()
{
    cb_Loja->blockSignals(true);
    cb_Loja->clear();
    for (qsizetype i = 1; i < vetLojasT.size(); ++i)
        cb_Loja->addItem(vetLojasT[i]);
    cb_Loja->setCurrentIndex(cb_Loja->count() == 1 ? 0 : -1);
    cb_Loja->blockSignals(false);
    cb_LojaChange();
    limpaGrade();
}

void TfrmCompVendCfop::cb_LojaChange()
{
    pLoja = cb_Loja->currentIndex() < 0 ? QString() : cb_Loja->currentText().left(2);
}

void TfrmCompVendCfop::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e || Key != QChar(13))
        return;
    e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

bool TfrmCompVendCfop::BuscaSql(const QString &lOp, const QString &ini, const QString &fim)
{
    const bool venda = lOp == SaidasIcms || lOp == PisSaidas || lOp == CofinsSaidas;
    return janelas::passoBanco(
        this,
        {.local = QStringLiteral("ExecSql GravaEanBanco, Desagregação ") + lOp,
         .texto = QStringLiteral("Problema na Gravação%1")},
        [&] {
            db::DbQuery q(&DataModulo1->FDConnection1);
            q.setSql(sqlDe(lOp));
            q.ParamByName(QStringLiteral("ini")).setAsString(ini);
            q.ParamByName(QStringLiteral("fim")).setAsString(fim);
            if (venda)
                q.ParamByName(QStringLiteral("lojan")).setAsInteger(pLoja.toInt());
            else
                q.ParamByName(QStringLiteral("loja")).setAsString(pLoja);
            q.Open();
            int r = lOp == EntradasIcms ? 1 : proximaLinha();
            const Money taxa = lOp == PisSaidas ? pPis : pCofins;
            for (; !q.Eof(); q.Next(), ++r)
            {
                if (r >= StringGrid1->RowCount())
                    StringGrid1->setRowCount(r + 1);
                const auto f = [&q](const char *nome) { return q.FieldByName(QString::fromLatin1(nome)); };
                QStringList linha{lOp};
                if (lOp == EntradasIcms || lOp == SaidasIcms)
                {
                    const bool e = lOp == EntradasIcms;
                    const QString cst = f("cst").AsString();
                    linha << numero(f(e ? "prod" : "vendas")) << numero(f(e ? "base" : "vendas"))
                          << numero(f(e ? "vlicms" : "vlicm")) << f("cfop").AsString()
                          << (e && cst.isEmpty() ? QStringLiteral("00") : cst);
                }
                else if (lOp == PisEntradas || lOp == CofinsEntradas)
                    linha << numero(f("prod")) << numero(f("base")) << numero(f("vlicms")) << QString()
                          << f(lOp == PisEntradas ? "cstpis" : "cstcofins").AsString();
                else
                {
                    const Money vendas = f("vendas").IsNull() ? Money() : f("vendas").AsCurrency();
                    const db::DbField idx = f("cst_piscofins");
                    linha << numero(f("vendas")) << numero(f("vendas"))
                          << report::StagingLocal::texto(truncado(vendas, taxa)) << QString()
                          << (idx.IsNull() ? QString() : CstPisCofins.value(int(idx.AsInteger())));
                }
                StringGrid1->setRows(r, linha);
            }
            q.Close();
        });
}

void TfrmCompVendCfop::Btc1Click()
{
    if (cb_Loja->currentIndex() < 0 || pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    // Six digits are read as the Enter key reads them, day first.
    QString datas[2];
    QLineEdit *campos[2] = {edt_Inicial, edt_Final};
    for (int i = 0; i < 2; ++i)
    {
        const QString texto = campos[i]->text();
        datas[i] = TFuncGerais::Verifica_FormataData(texto);
        if (datas[i].isEmpty())
        {
            if (texto.trimmed().isEmpty())
                Mensagem(QStringLiteral("Data Inválida"));
            campos[i]->setFocus();
            return;
        }
        campos[i]->setText(datas[i]);
    }
    const QString ini = invertida(datas[0]), fim = invertida(datas[1]);

    limpaGrade();
    pPis = Money();
    pCofins = Money();
    if (!DataModulo1->FDConnection1.connected() && !DataModulo1->Conecta())
    {
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"));
        return;
    }
    QString regime;
    if (!janelas::passoBanco(this, {.local = QStringLiteral("Loja_Cnpj frm_CompVendCfop")}, [&] {
            db::DbQuery q(&DataModulo1->FDConnection1);
            q.setSql(SqlRegime);
            q.ParamByName(QStringLiteral("loja")).setAsInteger(pLoja.toInt());
            q.Open();
            regime = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
        }))
        return;
    if (regime == u"3")
    {
        pPis = pPisReal;
        pCofins = pCofReal;
    }
    else if (regime == u"2")
    {
        pPis = pPisPresumido;
        pCofins = pCofPresumido;
    }
    for (const QString &tag : {EntradasIcms, SaidasIcms, PisEntradas, CofinsEntradas, PisSaidas, CofinsSaidas})
        if (!BuscaSql(tag, ini, fim))
            return; // a failed group would print a partial comparison

    report::StagingLocal local(QStringLiteral("fiscal.db"), QStringLiteral("cfopcst"),
                               {{QStringLiteral("tp"), QStringLiteral("VARCHAR(20)")},
                                {QStringLiteral("vprod"), QStringLiteral("VARCHAR(18)")},
                                {QStringLiteral("baseicms"), QStringLiteral("VARCHAR(18)")},
                                {QStringLiteral("vlicms"), QStringLiteral("VARCHAR(18)")},
                                {QStringLiteral("cfop"), QStringLiteral("VARCHAR(04)")},
                                {QStringLiteral("cst"), QStringLiteral("VARCHAR(02)")}});
    local.setAvisoCriacao(QStringLiteral("Avise ao Suporte, Sqlite Local"));
    const auto falhou = [&](const QString &erro) {
        if (erro.isEmpty())
            return false;
        for (const QString &caixa : local.caixas(erro))
            ui::showMessage(caixa, {}, ui::MsgKind::Plain, this);
        return true;
    };
    if (falhou(local.cria()))
        return;
    if (!Confirma(QStringLiteral("Podemos Imprimir ?")))
        return;
    // Every group the database filled, a zero base included (exempt purchases have none).
    QList<QStringList> linhas;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (!StringGrid1->Cells(0, r).isEmpty())
            linhas << StringGrid1->Rows(r);
    if (falhou(local.enche(linhas)))
        return;

    const QString caminho = TDataModule1R::templatePath(kModeloCompVendCfop);
    if (!QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, kModeloCompVendCfop, Public_Leitura_Versao);
    report::TableDataset dados(QStringLiteral("frxDBDataset1"), local.nomes());
    if (falhou(local.le(dados)))
        return;
    frxReport1.addDataset(&dados);
    if (!frxReport1.loadFromFile(caminho))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão da Nota 3"));
        frxReport1.removeDataset(dados.name());
        return;
    }
    const QString loja = vetLojasT.value(1).mid(3).section(QStringLiteral(" |"), 0, 0);
    frxReport1.setVariable(QStringLiteral("Loja"), loja);
    frxReport1.setVariable(QStringLiteral("Cliente"), loja);
    frxReport1.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_Versao);
    if (!frxReport1.prepare())
    {
        Mensagem(QStringLiteral("Problemas c/Reltório"));
        DataModulo1->GravaErro(QStringLiteral("Impressão Desmembramento "), frxReport1.errorString());
    }
    else
        frxReport1.showPreview(this);
    frxReport1.removeDataset(dados.name());
}
