#include "receipt/xml/frm_ImpNFe.h"

#include "catalog/visao/frm_ListasProduto.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/model/pcnNFe.h"
#include "platform/db/DbError.h"
#include "platform/fiscal/DigitText.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/FalhaBanco.h"
#include "receipt/VarRecebimento.h"
#include "receipt/xml/dados/ImpNFeSql.h"
#include "receipt/xml/frm_NotaSemCad.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace receipt::xml;

namespace
{
const QString kCaptionImpNFe = QStringLiteral("Entrada NFe via XML - RNF001");
const QString ArquivoPasta = QStringLiteral("ParDirBusca.Txt");
const QString TituloImportacao = QStringLiteral("Importação XML NFe");
const QString MsgReinicie = QStringLiteral("Reinicie a Importação do XML");

QString digitosImpNFe(const QString &texto)
{
    QString out;
    for (const QChar ch : texto)
        if (fiscal::digits::isDigit(ch))
            out += ch;
    return out;
}

// A file of the folder by its name, whatever the letter case of the name on disk.
QString achaSemCaixa(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    for (const QString &e : dir.entryList(QDir::Files))
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

// A failure of the import: one message, the database's text logged as it came, then what the window does after.
janelas::Falha falhaImportacao(TDataModulo1 &dados, const QString &texto, const QString &titulo, const QString &local,
                               const db::DbError &e, const std::function<void()> &depois)
{
    return receipt::registraBruto(
        dados, {.local = {}, .texto = texto, .titulo = titulo, .depois = depois, .desconecta = false}, local, e);
}

// The item rows of the import read and matched as the conference's grid: rows from 1, every row NumColGrade wide.
struct GradeImportada
{
    QList<QStringList> &linhas;
    QString Cells(int col, int row) const { return linhas[row - 1][col]; }
    void setCells(int col, int row, const QString &texto) { linhas[row - 1][col] = texto; }
};

// The registered data of every item linked to exactly one product, and its packaging correction.
void poeCasamento(GradeImportada &grade, const QList<QStringList> &matriz, const QList<int> &ligados)
{
    for (const QStringList &l : matriz)
    {
        const int r = l[16].trimmed().toInt();
        if (!ligados.contains(r))
            continue;
        grade.setCells(cIdProd, r, l[0]);
        grade.setCells(cCstPisCad, r, l[6]);
        grade.setCells(cCfopCad, r, l[5]);
        grade.setCells(cRedCad, r, l[9]);
        grade.setCells(cFecpCad, r, l[10]);
        grade.setCells(cCredIcms, r, l[11]);
        grade.setCells(cCstCad2, r, l[8]);
        grade.setCells(cCstCad, r, l[8]);
        grade.setCells(cCustAnt, r, l[2]);
        grade.setCells(cVendaCad, r, l[1]);
        grade.setCells(cNcmCad, r, l[4]);
        grade.setCells(cIcmsCad, r, l[7]);
        grade.setCells(cDescCad, r, l[12]);
        grade.setCells(cQtdCaixa, r, l[17]);
        grade.setCells(cCustOper, r, l[19]);
        const auto v = [&](int col) { return valorDecimal(TFuncGerais::So_Numerosv(grade.Cells(col, r))); };
        if (const auto e = corrigeEmbalagem(v(cCustAnt), v(cQtdCaixa), v(cTotal), v(cCustNf), v(cQtdNfe), v(cQCom)))
        {
            grade.setCells(cQtdUnd, r, textoDecimal(e->quantidade));
            grade.setCells(cCustNf, r, textoDecimal(e->custo));
        }
    }
}
} // namespace

TfrmImpNFe::TfrmImpNFe(QWidget *parent) : TFormBase(parent), m_nfe(std::make_unique<TDOVaNFe>())
{
    setupUi();
    FormCreate();
    connect(cmb_Loja, &QComboBox::activated, this, [this] { cmb_LojaChange(); });
    connect(cmb_Loja, &QComboBox::currentIndexChanged, this, [this] { cmb_LojaChange(); });
    OnKeyPress(edtChaveNFe, &TfrmImpNFe::edtChaveNFeKeyPress);
    connect(img2, &QToolButton::clicked, this, &TfrmImpNFe::img2Click);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmImpNFe::btnDesfazClick);
}

TfrmImpNFe::~TfrmImpNFe() = default;

ImpNFeSql &TfrmImpNFe::dados()
{
    if (!m_dados)
        m_dados = std::make_unique<ImpNFeSql>(TFormBase::dados().FDConnection1);
    return *m_dados;
}

void TfrmImpNFe::setupUi()
{
    setObjectName(QStringLiteral("frmImpNFe"));
    setWindowTitle(kCaptionImpNFe);
    setFixedSize(569, 463);

    const auto leitura = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEnabled(false);
        return e;
    };
    cmb_Loja = new QComboBox(this);
    cmb_Loja->setObjectName(QStringLiteral("cmb_Loja"));
    edtChaveNFe = new QLineEdit(this);
    edtChaveNFe->setObjectName(QStringLiteral("edtChaveNFe"));
    setMaxLength(edtChaveNFe, 44);
    auto *grupo = new QGroupBox(QStringLiteral(" Prioridade de Busca "), this);
    opRd_TipoCarga0 = new QRadioButton(QStringLiteral("0-Ean Tributado, depois Cód.Fornecedor"), grupo);
    opRd_TipoCarga1 = new QRadioButton(QStringLiteral("1-Cód.Fornecedor,depois Ean Tributado"), grupo);
    opRd_TipoCarga0->setChecked(true);
    auto *g = new QVBoxLayout(grupo);
    g->addWidget(opRd_TipoCarga0);
    g->addWidget(opRd_TipoCarga1);
    img2 = janelas::botao(QStringLiteral("img2"), QStringLiteral("Importa XML"),
                          QStringLiteral("Importa XML Nota Fiscal Eletrônica"), this);
    btnDesfaz = new QPushButton(QStringLiteral("Abandona"), this);
    btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
    btnDesfaz->setFlat(true);
    edt_Cnpj = leitura("edt_Cnpj");
    edt_Razao = leitura("edt_Razao");
    edt_endereco = leitura("edt_endereco");
    edt_Emissao = leitura("edt_Emissao");
    edt_TotalNota = leitura("edt_TotalNota");
    edt_InfAdic = leitura("edt_InfAdic");
    m1 = new QPlainTextEdit(this);
    m1->setObjectName(QStringLiteral("m1"));
    m1->setEnabled(false);
    m1->setMaximumHeight(60);
    lbl_Regime = new QLabel(this);
    lbl_Regime->hide();
    lbl_Operacao = new QLabel(this);
    lblBuscaPadrao = new QLabel(this);
    lblPedido = new QLabel(this);
    QFont negrito = lblPedido->font();
    negrito.setBold(true);
    negrito.setItalic(true);
    lblPedido->setFont(negrito);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lblPedido);
    auto *topo = new QGridLayout;
    topo->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0);
    topo->addWidget(cmb_Loja, 1, 0);
    topo->addWidget(grupo, 0, 1, 2, 1);
    topo->addWidget(janelas::rotulo(QStringLiteral("Leia a Chave do Danfe c/Scanner ou Digite a Chave caso prefira."),
                                    this),
                    2, 0, 1, 2);
    topo->addWidget(edtChaveNFe, 3, 0, 1, 2);
    topo->setColumnStretch(0, 1);
    raiz->addLayout(topo);
    auto *cab = new QGridLayout;
    cab->addWidget(janelas::rotulo(QStringLiteral("CNPJ"), this), 0, 0);
    cab->addWidget(edt_Cnpj, 1, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 1, 1, 2);
    cab->addWidget(edt_Razao, 1, 1, 1, 2);
    cab->addWidget(edt_endereco, 2, 0, 1, 3);
    cab->addWidget(janelas::rotulo(QStringLiteral("Emissão"), this), 3, 0);
    cab->addWidget(edt_Emissao, 4, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Total R$"), this), 3, 1);
    cab->addWidget(edt_TotalNota, 4, 1);
    cab->addWidget(lbl_Regime, 4, 2);
    cab->addWidget(edt_InfAdic, 5, 0, 1, 3);
    cab->addWidget(m1, 6, 0, 1, 3);
    cab->addWidget(lbl_Operacao, 7, 0, 1, 3);
    raiz->addLayout(cab, 1);
    raiz->addWidget(lblBuscaPadrao);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbl_Aguarde);
    botoes->addStretch();
    botoes->addWidget(img2);
    botoes->addWidget(btnDesfaz);
    raiz->addLayout(botoes);
}

QString TfrmImpNFe::arquivoPasta()
{
    return programdir::file(ArquivoPasta);
}

std::optional<QString> TfrmImpNFe::pastaDoArquivo()
{
    QFile f(arquivoPasta());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QString linha = QString::fromUtf8(f.readLine(4096));
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    // an empty file names no folder: the program's own is used as when it is missing
    if (linha.isEmpty())
        return std::nullopt;
    return linha;
}

QString TfrmImpNFe::pastaDeBusca()
{
    return pastaDoArquivo().value_or(programdir::path() + QStringLiteral("XML/"));
}

void TfrmImpNFe::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmImpNFe::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(TFormBase::dados());
    TFormBase::closeEvent(event);
}

void TfrmImpNFe::aguarde(bool mostra)
{
    lbl_Aguarde->setVisible(mostra);
}

void TfrmImpNFe::FormShow()
{
    aguarde(false);
    pLoja = QStringLiteral("00");
    {
        const QSignalBlocker bloqueio(cmb_Loja);
        cmb_Loja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cmb_Loja->addItem(sessao().lojasRede[i]);
        cmb_Loja->setCurrentIndex(-1);
    }
    if (Public_Pedidos)
        lblPedido->setText(kCaptionImpNFe + QStringLiteral(" - Importando Pedido Nº ") + Public_NumPedido);
    if (sessao().lojasRede.size() == 2)
    {
        cmb_Loja->setCurrentIndex(0);
        pLoja = cmb_Loja->currentText().left(2);
    }
    lblBuscaPadrao->setText(QStringLiteral("Busca Padrão em: ") + pastaDeBusca());
    edtChaveNFe->clear();
}

void TfrmImpNFe::cmb_LojaChange()
{
    const QString entrada = cmb_Loja->currentText();
    if (!entrada.isEmpty())
        pLoja = entrada.left(2);
}

void TfrmImpNFe::edtChaveNFeKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
    {
        Key = QChar(0);
        img2Click();
    }
}

void TfrmImpNFe::btnDesfazClick()
{
    close();
}

void TfrmImpNFe::fecha()
{
    close();
}

void TfrmImpNFe::img2Click()
{
    if (!TFormBase::dados().ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cmb_Loja->setFocus();
        return;
    }
    const QString pasta = pastaDeBusca();
    lblBuscaPadrao->setText(QStringLiteral("Busca Padrão em: ") + pasta);
    const QString entrada = cmb_Loja->currentText();
    wUF = receipt::aposMarca(entrada, QStringLiteral("| "), 2);
    wRegime = receipt::aposMarca(entrada, QStringLiteral("Regime: "), 1);
    if (edtChaveNFe->text().trimmed().size() >= 44)
        porChave();
    else
        porDialogo();
}

void TfrmImpNFe::porChave()
{
    const QString pasta = pastaDeBusca();
    const QString chave = edtChaveNFe->text().trimmed();
    QString arquivo;
    // the key becomes part of a file name only as the 44 digits it is
    if (chave.size() == 44 && fiscal::digits::allDigits(chave))
    {
        arquivo = achaSemCaixa(pasta, chave + QStringLiteral(".xml"));
        if (arquivo.isEmpty())
            arquivo = achaSemCaixa(pasta, QStringLiteral("Nfe-") + chave + QStringLiteral(".xml"));
    }
    if (arquivo.isEmpty())
    {
        Mensagem(QStringLiteral("Não achei o XML na pasta ") + pasta);
        return;
    }
    Public_ArquivoXML1 = arquivo;
    if (carrega(arquivo))
        Carrega_XML();
}

void TfrmImpNFe::porDialogo()
{
    const QString arquivo =
        ui::openFileName(QStringLiteral("Selecione o XML da NF-e do Fornecedor"), pastaDeBusca(),
                         QStringLiteral("XML de NF-e (*.XML *.xml);;Todos os Arquivos (*)"), this);
    if (arquivo.isEmpty())
        return;
    const QString dir = TFuncGerais::RetornaDir(arquivo);
    if (dir.endsWith(u'/'))
    {
        QFile::remove(arquivoPasta());
        QFile f(arquivoPasta());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(dir.toUtf8() + '\n');
    }
    if (!carrega(arquivo))
        return;
    Public_ArquivoXML1 = arquivo;
    if (!Confirma(QStringLiteral("Confirma Importação do XML ?")))
        return;
    aguarde(true);
    QPointer<TfrmImpNFe> eu(this);
    Carrega_XML();
    if (eu && isVisible())
        cmb_Loja->setEnabled(false);
}

bool TfrmImpNFe::carrega(const QString &arquivo)
{
    TNotasFiscais &notas = DOVaNFe1().NotasFiscais();
    bool leu = false;
    try
    {
        notas.Clear();
        leu = notas.LoadFromFile(arquivo, false);
    }
    catch (const std::exception &)
    {
        leu = false;
    }
    // a file that yields no note is as invalid as one that does not parse
    if (!leu || notas.Count() == 0)
    {
        notas.Clear();
        ui::showMessage(QStringLiteral("Arquivo NFe Inválido"), {}, ui::MsgKind::Plain, this);
        TFormBase::dados().GravaErro(QStringLiteral("Erro Load XML, ImpNFe"), QStringLiteral("Arquivo ") + arquivo);
        return false;
    }
    return true;
}

bool TfrmImpNFe::leTabela(const QString &lOperacao, const std::function<bool()> &passo)
{
    aguarde(true);
    if (!janelas::conecta(this))
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"), QStringLiteral("Erro Lendo Tabela"));
        aguarde(false);
        return false;
    }
    bool achou = false;
    const auto falha = [&](const db::DbError &e)
    {
        return falhaImportacao(TFormBase::dados(),
                               QStringLiteral("Erro de Conexão c/Banco ") + lOperacao +
                                   QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                               QStringLiteral("Erro Lendo Tabela"), QStringLiteral("Erro Busca SQL ImpNFe"), e, [] {});
    };
    janelas::passoBancoPorErro(this, falha, [&] { achou = passo(); });
    aguarde(false);
    return achou;
}

bool TfrmImpNFe::Testa_Cnpj(const QString &lCnpj)
{
    Public_cUF.clear();
    Public_Ie.clear();
    Public_Desp.clear();
    std::optional<FornecedorXml> f;
    if (!leTabela(QStringLiteral("Fornec"), [&] { return (f = dados().fornecedor(lCnpj)).has_value(); }))
        return false;
    Public_cUF = f->estado;
    Public_Ie = f->inscricao;
    Public_Desp = f->despesa;
    Public_PrazosPagto = f->prazos;
    return true;
}

bool TfrmImpNFe::TestaNota(const QString &lCnpj, const QString &lNota, const QString &lSerie)
{
    std::optional<QString> dtdg;
    if (!leTabela(QStringLiteral("Nota"), [&] { return (dtdg = dados().nota(lCnpj + lNota + lSerie)).has_value(); }))
        return false;
    Mensagem(QStringLiteral("Nota Fiscal já Cadastrada em ") + TFuncGerais::RetornaStringData(*dtdg),
             QStringLiteral("Acesso ao Banco Notas"));
    Mensagem(QStringLiteral("CUIDADO: Nota já Cadastrada"), QStringLiteral("Importação XMl de Entrada"));
    return true;
}

bool TfrmImpNFe::cadastraFornecedor(const QString &cnpj)
{
    const TNFe &nfe = DOVaNFe1().NotasFiscais()[0].NFe();
    const auto &end = nfe.Emit.EnderEmit;
    FornecedorNovo f;
    f.tipoId = TFuncGerais::isCNPJ(nfe.Emit.CNPJCPF) ? QStringLiteral("0") : QStringLiteral("1");
    // one key for a person, the registry window's: a CPF's 11 digits (the note key keeps it padded to 14)
    f.idCnpj = f.tipoId == u"1" ? cnpj.right(11) : cnpj;
    f.inscricao = nfe.Emit.IE.trimmed();
    f.razao = nfe.Emit.xNome.left(45);
    f.fantasia = nfe.Emit.xFant.left(45);
    f.endereco = end.xLgr.left(45);
    f.numero = end.nro.left(5);
    f.complemento = end.xCpl.left(30);
    f.bairro = end.xBairro.left(35);
    f.cidade = end.xMun.left(35);
    f.estado = end.UF.left(2);
    f.cep = QString::number(end.CEP).left(8);
    const QString mun = QString::number(end.cMun);
    f.codUf = mun.left(2);
    f.codMun = mun.mid(2, 5);
    f.fones = end.fone.left(25);
    f.data = relogio::hoje();
    f.crt = m_cab.crt == u"3" ? 2 : m_cab.crt == u"1" ? 0 : 1;
    const QString titulo = QStringLiteral("Erro de INSERT no Banco de Dados");
    if (!janelas::conecta(this))
    {
        aguarde(false);
        return false;
    }
    const auto falha = [&](const db::DbError &e)
    {
        return falhaImportacao(TFormBase::dados(), QStringLiteral("Erro de Gravação %1"), titulo,
                               QStringLiteral("Erro Insert Fornec ImpNFe"), e,
                               [this]
                               {
                                   TFormBase::dados().Desconecta();
                                   aguarde(false);
                               });
    };
    qint64 gravados = 0;
    if (!janelas::passoBancoPorErro(this, falha, [&] { gravados = dados().insereFornecedor(f); }))
        return false;
    if (gravados == 0)
    {
        Mensagem(QStringLiteral("Erro de Gravação Tabela Fornecedor,Tente Novamente"), titulo);
        TFormBase::dados().Desconecta();
        aguarde(false);
        return false;
    }
    fechaConsultaCompartilhada(TFormBase::dados());
    TFormBase::dados().Desconecta();
    return true;
}

void TfrmImpNFe::Carrega_XML()
{
    const TNFe &nfe = DOVaNFe1().NotasFiscais()[0].NFe();
    m_cab = leCabecalho(nfe);
    const bool ehCnpj = TFuncGerais::isCNPJ(m_cab.docEmitente);
    edt_Cnpj->setText(ehCnpj ? TFuncGerais::mascaraCNPJ(m_cab.docEmitente) : TFuncGerais::mascaraCPF(m_cab.docEmitente));
    edt_endereco->setText(m_cab.logradouro + u' ' + m_cab.numero + QStringLiteral(", ") + m_cab.complemento + u' ' +
                          m_cab.bairro);
    edt_Emissao->setText(m_cab.emissao);
    pcValorNota = m_cab.totalTexto;
    edt_TotalNota->setText(pcValorNota);
    edt_Razao->setText(m_cab.razao);
    edt_InfAdic->setText(m_cab.natOp);
    m1->appendPlainText(m_cab.infCpl);
    lbl_Regime->setText(m_cab.crt == u"3" ? QStringLiteral("Regime: Lucro Real") : QStringLiteral("Regime: Simples"));
    lbl_Regime->show();
    if (m_cab.tpNF == u"0")
    {
        Mensagem(QStringLiteral("Tipo de Nota definido c/Entrada no Fornecedor"), QStringLiteral("cTpNf é 1, Nota Entrada"));
        Mensagem(QStringLiteral("Procedimento Cancelado"), QStringLiteral("Importação XML"));
        aguarde(false);
        return;
    }
    lbl_Operacao->setText(m_cab.idDest == u"1"   ? QStringLiteral("Operação Interna")
                          : m_cab.idDest == u"2" ? QStringLiteral("Operação Interestadual: Crédito Reduzido")
                                                 : QStringLiteral("Operação c/ Exterior"));
    lbl_Operacao->show();
    aguarde(true);
    // the note key keeps the issuer in 14 characters; the registry keeps a CPF under its 11 digits
    const QString cnpj = fornecedores::emissorNota(TFuncGerais::So_NumerosT(m_cab.docEmitente));
    if (!Testa_Cnpj(cnpj))
    {
        Mensagem(QStringLiteral("CUIDADO: Fornecedor não Cadastrado"), QStringLiteral("Cnpj Fornecedor"));
        if (!Confirma(QStringLiteral("Efetua Cadastramento Automático ?")))
        {
            Mensagem(QStringLiteral("Cadastre então o Fornecedor, por gentileza"), TituloImportacao);
            aguarde(false);
            return;
        }
        if (!cadastraFornecedor(cnpj))
            return;
    }
    if (!Confirma(QStringLiteral("Prossegue com a Importação ?")))
    {
        aguarde(false);
        return;
    }
    if (TestaNota(cnpj, m_cab.nota, m_cab.serie))
    {
        aguarde(false);
        return;
    }
    QString cnpjLoja;
    if (!leTabela(QStringLiteral("Loja"),
                  [&]
                  {
                      cnpjLoja = dados().cnpjLoja(pLoja.toInt());
                      return true;
                  }))
    {
        const QString titulo = QStringLiteral("Acesso a Tabela Lojas");
        Mensagem(QStringLiteral("Não foi Possível acessar o Banco de Lojas"), titulo);
        Mensagem(QStringLiteral("Reinicie o Processo, por gentileza"), titulo);
        return;
    }
    // the store's CNPJ may be stored with its punctuation: the digits are what must agree
    const QString destino = digitosImpNFe(m_cab.docDestino);
    if (destino.isEmpty() || destino != digitosImpNFe(cnpjLoja))
    {
        aguarde(false);
        Mensagem(QStringLiteral("ATENÇÃO: Essa nota não é destina da Loja. Dest.: ") + m_cab.docDestino);
        return;
    }
    importaItens();
}

// The header again on this window, and the copies it keeps for the unlinked items' list.
void TfrmImpNFe::guardaCabecalho()
{
    edt_endereco->setText(m_cab.logradouro + u' ' + m_cab.numero + QStringLiteral(", ") + m_cab.complemento + u' ' +
                          m_cab.bairro);
    m1->appendPlainText(m_cab.natOp);
    pcNF = m_cab.nota;
    pSerie = m_cab.serie;
    pModelo = m_cab.modelo;
    pcEmissao = m_cab.emissao;
    pCRT = m_cab.crt;
    ppChave = m_cab.chave;
}

// What the conference window is opened with.
TfrmNotaXMLEntra::Importacao TfrmImpNFe::importacao(const QString &cnpj, QList<QStringList> itens) const
{
    return {.lojaIndice = cmb_Loja->currentIndex(),
            .loja = pLoja,
            .prazosPagto = Public_PrazosPagto,
            .ufFornecedor = Public_cUF,
            .despesa = Public_Desp,
            .ufLoja = wUF,
            .regimeLoja = wRegime,
            .pedidos = Public_Pedidos,
            .numPedido = Public_NumPedido,
            .arquivoXml = Public_ArquivoXML1,
            .cnpj = cnpj,
            .cabecalho = m_cab,
            .itens = std::move(itens)};
}

// The note's items matched to the catalog: all linked go to the conference; any unlinked or inactive are listed.
void TfrmImpNFe::importaItens()
{
    const TNFe &nfe = DOVaNFe1().NotasFiscais()[0].NFe();
    const ItensXml itens = leItens(nfe);
    if (!itens.erro.isEmpty())
    {
        aguarde(false);
        Mensagem(itens.erro, TituloImportacao);
        return;
    }
    const QString cnpj = fornecedores::emissorNota(TFuncGerais::So_NumerosT(m_cab.docEmitente));
    // supplier codes are kept under the registry's key
    const QString chave = fornecedores::chaveParceiro(TFormBase::dados(), cnpj);
    guardaCabecalho();

    const int n = int(itens.linhas.size());
    nLinhasNota = n;
    // the rows as the conference's grid takes them, matched here and handed over whole
    QList<QStringList> linhas = itens.linhas;
    for (QStringList &l : linhas)
        l.resize(NumColGrade);

    // the match: the items into a temporary table of this connection, linked by one query
    const QString tabela = ImpNFeSql::nomeTabela(TFuncGerais::GetMacAddress());
    if (!preparaTabela(tabela) || !gravaItens(tabela, linhas, chave))
        return;
    if (!casaItens(tabela))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Existem Produtos Não Cadastrados na Nota"),
                 QStringLiteral("Acesso a Dados no Banco"));
        aguarde(false);
        apagaTabela(tabela);
        QList<int> todas;
        for (int r = 1; r <= n; ++r)
            todas.append(r);
        listaSemRelacao(linhas, todas, cDescNfe);
        fecha();
        return;
    }
    if (temInativos())
    {
        Mensagem(QStringLiteral("ATENÇÃO: Existe Produto Desativado ou Excluído nessa Nota"));
        Mensagem(QStringLiteral("Pressione ENTER p/ Visualizar"));
        CriaFormInativos();
        fecha();
        return;
    }
    encaminha(tabela, cnpj, std::move(linhas));
    fecha();
}

// Before the items go in: the table of an earlier import dropped, and made anew.
bool TfrmImpNFe::preparaTabela(const QString &tabela)
{
    const QString tituloTabela = QStringLiteral("Criação de Tabela de Importação");
    if (!apagaTabela(tabela))
    {
        Mensagem(QStringLiteral("Não foi Possível Apagar TABELA, Cheque Internet / Rede"), tituloTabela);
        aguarde(false);
        fecha();
        return false;
    }
    if (!leTabela(QStringLiteral("Create"),
                  [&]
                  {
                      dados().criaTabela(tabela);
                      return true;
                  }))
    {
        Mensagem(QStringLiteral("Não foi Possível Criar Tabela, tente Novamente"), tituloTabela);
        aguarde(false);
        fecha();
        return false;
    }
    return true;
}

bool TfrmImpNFe::apagaTabela(const QString &tabela)
{
    return leTabela(QStringLiteral("Create"),
                    [&]
                    {
                        dados().apagaTabela(tabela);
                        return true;
                    });
}

// Each item's supplier code and taxable barcode, under the supplier's registry key.
bool TfrmImpNFe::gravaItens(const QString &tabela, QList<QStringList> &linhas, const QString &chave)
{
    const GradeImportada grade{linhas};
    const int n = int(linhas.size());
    QList<ItemTmp> tmp;
    tmp.reserve(n);
    const QString lj = QString::number(pLoja.toInt());
    for (int r = 1; r <= n; ++r)
        tmp.append(ItemTmp{grade.Cells(cCodForn, r).trimmed(), TFuncGerais::ZeroEsquerda(grade.Cells(cEanTrib, r).trimmed(), 14),
                    chave, lj, TFuncGerais::ZeroEsquerda(QString::number(r), 3)});
    const auto falhaTmp = [this](const db::DbError &e)
    {
        return falhaImportacao(
            TFormBase::dados(),
            QStringLiteral("Erro de Conexão c/Banco Tabela TMP Cheque a Internet/Firewall, por Favor"),
            QStringLiteral("Erro Gravando Tabela TMP"), QStringLiteral("Erro Insert TMP 01 ImpNFe"), e,
            [this]
            {
                aguarde(false);
                fecha();
            });
    };
    return janelas::passoBancoPorErro(this, falhaTmp, [&] { dados().insereItens(tabela, tmp); });
}

// The match list into pMatriz_Prod; false when no item linked (or the read failed).
bool TfrmImpNFe::casaItens(const QString &tabela)
{
    QList<LinhaCasamento> casados;
    const bool casou = leTabela(QStringLiteral("TMP8"),
                                [&]
                                {
                                    casados = dados().casamento(tabela, opRd_TipoCarga0->isChecked());
                                    return !casados.isEmpty();
                                });
    pMatriz_Prod.clear();
    for (const LinhaCasamento &l : std::as_const(casados))
        pMatriz_Prod.append(QStringList{l.codigo, l.venda, l.custunit, QString(), l.ncm, l.cfop,
                             TFuncGerais::Cst_Pis(l.cstPisCofins.isEmpty() ? -1 : l.cstPisCofins.toInt()), l.icms,
                             l.cst, l.redbc, l.fecp, l.credIcms, l.descricao, l.vv, l.zz, l.codfor, l.sequencia,
                             l.qtdcaixa, l.ativo, l.custoper});
    return casou;
}

bool TfrmImpNFe::temInativos() const
{
    return std::any_of(pMatriz_Prod.cbegin(), pMatriz_Prod.cend(),
                       [](const QStringList &l) { return l[18] == u"1" || l[18] == u"2"; });
}

// Each item is judged on its own: only an item linked to exactly one product counts as linked. All linked, the
// conference opens on them; else the unlinked ones are listed.
void TfrmImpNFe::encaminha(const QString &tabela, const QString &cnpj, QList<QStringList> linhas)
{
    const int n = int(linhas.size());
    QList<int> sequencias;
    for (const QStringList &l : std::as_const(pMatriz_Prod))
        sequencias.append(l[16].trimmed().toInt());
    const QList<int> ligados = itensLigadosUmaVez(n, sequencias);
    GradeImportada grade{linhas};
    poeCasamento(grade, pMatriz_Prod, ligados);
    apagaTabela(tabela);
    if (ligados.size() == n)
    {
        fechaConsultaCompartilhada(TFormBase::dados());
        TFormBase::dados().Desconecta();
        aguarde(false);
        TfrmNotaXMLEntra conf(importacao(cnpj, std::move(linhas)), this);
        ui::execModal(&conf);
        return;
    }
    Mensagem(QStringLiteral("ATENÇÃO: Existem Produtos Não Cadastrados na Nota"), QStringLiteral("Acesso a Dados no Banco"));
    Mensagem(QStringLiteral("CUIDADO: Itens Presentes no XML Importado s/Relação serão exibidos"), TituloImportacao);
    QList<int> semRelacao;
    for (int r = 1; r <= n; ++r)
        if (!ligados.contains(r))
            semRelacao.append(r);
    listaSemRelacao(linhas, semRelacao, cDescCad);
}

// The items that link to no product, as the note has them, with the description of the given column.
void TfrmImpNFe::listaSemRelacao(QList<QStringList> &linhas, const QList<int> &quais, int colDescricao)
{
    const GradeImportada grade{linhas};
    pMatriz_Prod.clear();
    for (int r : quais)
        pMatriz_Prod.append(QStringList{grade.Cells(cCodForn, r), QStringLiteral("  ") + grade.Cells(cEanTrib, r),
                             u' ' + grade.Cells(colDescricao, r), u' ' + grade.Cells(cVlUnit, r),
                             u' ' + grade.Cells(cQtdNfe, r), u' ' + grade.Cells(cTotal, r)});
    CriaBform(int(pMatriz_Prod.size()));
    Mensagem(MsgReinicie, TituloImportacao);
}

void TfrmImpNFe::CriaBform(int nImportados)
{
    TfrmNotaSemCad w({.lojaIndice = cmb_Loja->currentIndex(),
                      .cnpj = TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edt_Cnpj->text()), 14),
                      .total = edt_TotalNota->text(),
                      .cabecalho = m_cab,
                      .itens = pMatriz_Prod.mid(0, nImportados)},
                     this);
    ui::execModal(&w);
}

void TfrmImpNFe::CriaFormInativos()
{
    QList<TfrmInativos::Item> itens;
    for (const QStringList &l : std::as_const(pMatriz_Prod))
        if (l[18] == u"1" || l[18] == u"2")
            itens.append({.id = l[0], .descricao = l[12], .excluido = l[18] == u"2"});
    TfrmInativos w(itens, this);
    ui::execModal(&w);
}
