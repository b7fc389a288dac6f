#include "stock/inventario/frm_AtualizaIvent.h"

#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/JanelaInventario.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace inventario;

namespace
{
constexpr int LinhasIniciaisAtualiza = 8;
const QString CaptionAtualiza = QStringLiteral("Atualiza Cadastro com Dados Inventariados");
const QString ErroDatas = QStringLiteral("Erro de Conexão c/Banco de Dados, Reinicie o Processo por Gentileza");
const QString Verifique = QStringLiteral("Verifique os Itens através de Relatório. Processo Cancelado");
} // namespace

TfrmAtualizaIvent::TfrmAtualizaIvent(QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), m_caption(CaptionAtualiza)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmAtualizaIvent"));
    setWindowTitle(CaptionAtualiza);
    resize(820, 560);
    auto *v = new QVBoxLayout(this);
    m_campos = new QGridLayout;
    v->addLayout(m_campos);
    edtId = new QLineEdit(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    edtId->setEnabled(false);
    edtId->setMaximumWidth(50);
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumContentsLength(30);
    Btc3 = new QPushButton(QStringLiteral("Confirma Loja e Prossegue"), this);
    Btc3->setObjectName(QStringLiteral("Btc3"));
    edtFimDia = new QLineEdit(this);
    edtFimDia->setObjectName(QStringLiteral("edtFimDia"));
    edtFimDia->setEnabled(false);
    edtFimDia->setAlignment(Qt::AlignCenter);
    btnAtualiza = new QPushButton(QStringLiteral("Atualiza Estoque"), this);
    btnAtualiza->setObjectName(QStringLiteral("btnAtualiza"));
    for (QPushButton *b : {Btc3, btnAtualiza})
        b->setAutoDefault(false);
    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    lblAguarde->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblDica = new QLabel(QStringLiteral("Duplo Click sobre a Coluna Classifica a mesma em Ordem Crescente"), this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(6);

    m_campos->addWidget(janelas::rotulo(QStringLiteral("Id:"), this), 0, 0);
    m_campos->addWidget(edtId, 1, 0);
    m_campos->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 1);
    m_campos->addWidget(cmbLojas, 1, 1);
    m_campos->addWidget(new QLabel(QStringLiteral("Primeiramente Selecione a Loja"), this), 2, 1);
    m_campos->addWidget(Btc3, 1, 2);
    m_campos->addWidget(janelas::rotulo(QStringLiteral("Fim de Dia"), this), 0, 3);
    m_campos->addWidget(edtFimDia, 1, 3);
    m_campos->addWidget(btnAtualiza, 1, 4);
    m_campos->addWidget(lblAguarde, 2, 4);
    m_campos->setColumnStretch(5, 1);
    v->addWidget(lblDica);
    v->addWidget(StringGrid, 1);

    connect(cmbLojas, &QComboBox::currentIndexChanged, this,
            [this]
            {
                if (!m_preenchendo)
                    cmbLojasChange();
            });
    connect(Btc3, &QPushButton::clicked, this, &TfrmAtualizaIvent::Btc3Click);
    connect(btnAtualiza, &QPushButton::clicked, this, &TfrmAtualizaIvent::btnAtualizaClick);
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int c) { publicCol = c; });
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmAtualizaIvent::StringGridDblClick);
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TfrmAtualizaIvent::StringGridDblClick);
    FormCreate();
}

TfrmAtualizaIvent::~TfrmAtualizaIvent() = default;

void TfrmAtualizaIvent::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmAtualizaIvent::montaGrade()
{
    janelas::montaTitulos(StringGrid, {{" Id", 20}, {" Loja", 30}, {" Cód.produto", 80}, {" Descrição", 360},
                                       {" Cód.Barras", 120}, {" Qtd.Informada", 110}});
}

void TfrmAtualizaIvent::FormShow()
{
    aguarde(false);
    btnAtualiza->setEnabled(false);
    TFuncGerais::DesenhaGrid(*StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisAtualiza);
    montaGrade();
    carregaLojas(cmbLojas, meios().sessao);
    if (!TFormBase::meios().acessos.AcessoPerfil(objectName(), m_caption))
    {
        close();
        return;
    }
    m_preenchendo = true;
    cmbLojas->setCurrentIndex(cmbLojas->count() > 0 ? 0 : -1);
    m_preenchendo = false;
    pLoja = cmbLojas->currentText().left(2);
    cmbLojas->setFocus();
}

void TfrmAtualizaIvent::FormClose()
{
    fechaJanela(this, meios().banco);
}

void TfrmAtualizaIvent::aguarde(bool mostra)
{
    lblAguarde->setVisible(mostra);
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TfrmAtualizaIvent::consulta(const std::function<void(InventarioSql &)> &f)
{
    bool ok = janelas::conecta(this);
    if (ok)
        ok = janelas::passoBanco(this,
                                 {.local = {},
                                  .texto = QStringLiteral("Erro de Conexão %1"),
                                  .titulo = QStringLiteral("Conexão com Banco"),
                                  .registra = false,
                                  .desconecta = false},
                                 [&]
                                 {
                                     InventarioSql dados(TFormBase::meios().banco.conexao());
                                     f(dados);
                                 });
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
    return ok;
}

bool TfrmAtualizaIvent::checaLoja()
{
    if (TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
        return true;
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja);
    m_preenchendo = true;
    cmbLojas->setCurrentIndex(-1);
    m_preenchendo = false;
    if (cmbLojas->isVisible())
        cmbLojas->showPopup();
    return false;
}

void TfrmAtualizaIvent::cmbLojasChange()
{
    pLoja = cmbLojas->currentText().left(2);
    if (cmbLojas->currentIndex() >= 0)
        checaLoja();
}

void TfrmAtualizaIvent::Btc3Click()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma Loja"), QStringLiteral("Seleção de Loja"));
        return;
    }
    if (!regraCategoria())
        return;
    pLoja = cmbLojas->currentText().left(2);
    if (!checaLoja())
        return;
    std::optional<FimDia> fim;
    if (!consulta([&](InventarioSql &d) { fim = d.ultimoFimDia(pLoja); }))
        return;
    pDataFimDia = fim ? fim->data : QString();
    const QString hora = fim ? fim->hora : QString();
    edtFimDia->setText(pDataFimDia.mid(4, 2) + u'/' + pDataFimDia.mid(2, 2) + u'/' + pDataFimDia.left(2) +
                       QStringLiteral(" - ") + hora);
    if (!Confirma(QStringLiteral("Deseja Realmente Continuar com Procedimento ?")))
        return;
    aguarde(true);
    Btc3->setEnabled(false);
    cmbLojas->setEnabled(false);
    edtId->setText(cmbLojas->currentText().left(2));
    carregaGrade();
    aguarde(false);
}

QList<ItemContado> TfrmAtualizaIvent::lista(InventarioSql &dados)
{
    return dados.contados(edtId->text().trimmed());
}

void TfrmAtualizaIvent::carregaGrade()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisAtualiza);
    montaGrade();
    QList<QStringList> linhas;
    // a list that could not be read leaves the stock alone
    const bool ok = consulta(
        [&](InventarioSql &d)
        {
            for (const ItemContado &i : lista(d))
                linhas << QStringList{i.idLoja, edtId->text(), i.idProduto.rightJustified(10, u' '), i.descricao, i.ean,
                                      br::formatFloat(QStringLiteral("###,###,###0.000"), i.qtdInv)
                                          .rightJustified(12, u' ')};
        });
    StringGrid->setRowCount(qMax(LinhasIniciaisAtualiza, int(linhas.size()) + 1));
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
    btnAtualiza->setEnabled(ok);
}

bool TfrmAtualizaIvent::checaDatas()
{
    // a store that never closed a day has no date to count from
    const auto fim = br::parseDate(pDataFimDia.mid(4, 2) + u'/' + pDataFimDia.mid(2, 2) + u'/' + pDataFimDia.left(2));
    if (pDataFimDia.size() != 6 || !fim)
    {
        Mensagem(QStringLiteral("Data inválida, proceda a correção."));
        return false;
    }
    const qint64 dias = qAbs(fim->daysTo(relogio::hoje()));
    if (dias > 1 && !Confirma(QStringLiteral("ATENÇÃO: %1 Dias desde o último Fim de Dia. Confirma Atualização ?")
                                  .arg(dias)))
        return false;
    int antes = 0;
    if (!consulta([&](InventarioSql &d) { antes = d.contagensAntesDoExpediente(pLoja, pDataFimDia); }))
    {
        Mensagem(ErroDatas);
        return false;
    }
    if (antes >= 1)
    {
        Mensagem(QStringLiteral("ATENÇÃO: Contagem Realizada antes do Expediente"));
        Mensagem(QStringLiteral("Existe %1 Itens inventariados antes do Fim de Dia").arg(antes));
        Mensagem(Verifique);
        return false;
    }
    int depois = 0;
    if (!consulta([&](InventarioSql &d) { depois = d.contagensDepoisDoFimDia(pLoja, pDataFimDia); }))
    {
        Mensagem(ErroDatas);
        return false;
    }
    if (depois >= 1)
    {
        Mensagem(QStringLiteral("ATENÇÃO: Contagem Realizada depois do último Fim de Dia"));
        Mensagem(QStringLiteral("Existe %1 Itens inventariados depois do Fim de Dia").arg(depois));
        Mensagem(Verifique);
        return false;
    }
    return true;
}

bool TfrmAtualizaIvent::aplica(InventarioSql &dados, const QString &hoje, QString &resposta)
{
    resposta = dados.aplica(pLoja, hoje, QString::number(sessao().idUsuario));
    return true;
}

void TfrmAtualizaIvent::btnAtualizaClick()
{
    const QString pergunta = QStringLiteral("Deseja Atualizar Estoque via Balanço ?");
    if (!perguntaNoFim() && !Confirma(pergunta))
        return;
    if (!regraCategoria() || !checaDatas())
        return;
    if (perguntaNoFim() && !Confirma(pergunta))
        return;
    aguarde(true);
    pLoja = cmbLojas->currentText().left(2);
    QString resposta;
    const QString hoje = relogio::hoje().toString(QStringLiteral("yyMMdd"));
    bool ok = consulta([&](InventarioSql &d) { aplica(d, hoje, resposta); });
    if (ok && !resposta.startsWith(QStringLiteral("Ok")))
    {
        Mensagem(resposta, QStringLiteral("Conexão com Banco"));
        ok = false;
    }
    aguarde(false);
    if (!ok)
    {
        Mensagem(QStringLiteral("Erro de Conexão, Reinicie o Processo por Gentileza"), QStringLiteral("Erro"));
        return;
    }
    btnAtualiza->setEnabled(false);
    Mensagem(QStringLiteral("Fim de Processamento, Estoque Atualizado"), QStringLiteral("Atualização"));
}

void TfrmAtualizaIvent::StringGridMouseDown(int x, int y)
{
    publicCol = colunaDoTitulo(x, y, publicCol);
}

void TfrmAtualizaIvent::StringGridDblClick()
{
    TFuncGerais::SortStringGrid(*StringGrid, publicCol, false);
}
