#include "stock/inventario/ImportaColetor.h"

#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/JanelaInventario.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace inventario;

namespace
{
constexpr int LinhasIniciaisColetor = 12;
const QString TituloErro = QStringLiteral("Erro");
const QString ReinicieProcesso = QStringLiteral("Erro de Conexão, Reinicie o Processo por Gentileza");
} // namespace

TImportaColetor::TImportaColetor(bool delimitado, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), m_delimitado(delimitado)
{
    mostraSoNaPrimeira();
    resize(860, 620);
    auto *v = new QVBoxLayout(this);
    m_campos = new QGridLayout;
    v->addLayout(m_campos);
    cmb_Loja = new QComboBox(this);
    cmb_Loja->setObjectName(QStringLiteral("cmb_Loja"));
    cmbLayOut = new QComboBox(this);
    cmbLayOut->setObjectName(QStringLiteral("cmbLayOut"));
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems({QStringLiteral("0-Sobrepõe"), QStringLiteral("1-Soma Contagem")});
    const auto contador = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edtLidos = contador("edtLidos");
    edtValidados = contador("edtValidados");
    edtNaoImportados = contador("edtNaoImportados");
    Btc_Avulso = new QPushButton(QStringLiteral("Seleciona Arquivo e Prossegue"), this);
    Btc_Avulso->setObjectName(QStringLiteral("Btc_Avulso"));
    btcAtualiza = new QPushButton(QStringLiteral("Transfere Dados p/Banco de Dados"), this);
    btcAtualiza->setObjectName(QStringLiteral("btcAtualiza"));
    btcEncerra = new QPushButton(QStringLiteral("Encerra"), this);
    btcEncerra->setObjectName(QStringLiteral("btcEncerra"));
    for (QPushButton *b : {Btc_Avulso, btcAtualiza, btcEncerra})
        b->setAutoDefault(false);
    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    lblAguarde->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));

    auto *contadores = new QHBoxLayout;
    for (auto [rotulo, campo] : {std::pair{"Qtde. Produtos Lidos", edtLidos}, std::pair{"Validados", edtValidados},
                                 std::pair{"Não Importados", edtNaoImportados}})
    {
        contadores->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), this));
        contadores->addWidget(campo);
    }
    contadores->addStretch();
    v->addLayout(contadores);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Btc_Avulso);
    botoes->addWidget(btcAtualiza);
    botoes->addWidget(btcEncerra);
    botoes->addWidget(lblAguarde);
    botoes->addStretch();
    v->addLayout(botoes);
    v->addWidget(StringGrid1, 1);

    connect(Btc_Avulso, &QPushButton::clicked, this, &TImportaColetor::Btc_AvulsoClick);
    connect(btcAtualiza, &QPushButton::clicked, this, &TImportaColetor::btcAtualizaClick);
    connect(btcEncerra, &QPushButton::clicked, this, &TImportaColetor::btcEncerraClick);
    connect(cmbLayOut, &QComboBox::activated, this, [this] { cmbLayOutClick(); });
}

void TImportaColetor::poeCampo(const QString &rotulo, QWidget *campo, int linha, int coluna, int largura)
{
    m_campos->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna, 1, largura);
    m_campos->addWidget(campo, linha * 2 + 1, coluna, 1, largura);
}

void TImportaColetor::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TImportaColetor::FormShow()
{
    aguarde(false);
    pLoja = QStringLiteral("00");
    carregaLojas(cmb_Loja, meios().sessao);
    cmb_Loja->setCurrentIndex(cmb_Loja->count() > 0 ? 0 : -1);
    cmbTipo->setCurrentIndex(-1);
    btcAtualiza->setEnabled(false);
    btcEncerra->setEnabled(false);
    linhas.clear();
    mostraGrade();
    carregaLayouts();
    cmbLayOut->setCurrentIndex(-1);
}

void TImportaColetor::FormClose()
{
    fechaJanela(this, meios().banco);
}

void TImportaColetor::btcEncerraClick()
{
    close();
}

void TImportaColetor::aguarde(bool mostra)
{
    lblAguarde->setVisible(mostra);
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TImportaColetor::passo(const std::function<void()> &f)
{
    if (!janelas::conecta(this))
    {
        bDeuErro = true;
        return false;
    }
    // the delimited import never logged it; neither drops the connection
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("Erro TfrmImpInv, Importa Arq.Texto Inventário"),
                                .texto = QStringLiteral("Erro de Conexão %1"),
                                .titulo = janelas::TituloConexao,
                                .depois = [this] { bDeuErro = true; },
                                .registra = !m_delimitado,
                                .desconecta = false},
                               f);
}

void TImportaColetor::mostraGrade()
{
    const int n = int(linhas.size());
    StringGrid1->setRowCount(qMax(LinhasIniciaisColetor, n + 1));
    const int colunas = StringGrid1->ColCount();
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
    {
        if (r > n)
        {
            StringGrid1->setRows(r, QStringList(colunas, QString()));
            continue;
        }
        const LinhaColetor &l = linhas[r - 1];
        QStringList cel{l.ean, l.qtdTela, QString(), QString()};
        if (colunas > 4)
            cel << l.data << l.coletor;
        StringGrid1->setRows(r, cel);
    }
}

int TImportaColetor::lidos() const
{
    return int(linhas.size());
}

int TImportaColetor::validados() const
{
    int n = 0;
    for (int r = 1; r <= linhas.size(); ++r)
        if (StringGrid1->Cells(2, r).size() > 0)
            ++n;
    return n;
}

void TImportaColetor::Btc_AvulsoClick()
{
    pLoja = cmb_Loja->currentText().left(2);
    if (!antesDaEscolha())
        return;
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                 QStringLiteral("Seleção de Loja"));
        cmb_Loja->setFocus();
        return;
    }
    if (!escolhasFeitas())
        return;
    const QString arquivo = ui::openFileName(QStringLiteral("Selecione o Arquivo"), pastaColetores(),
                                             QStringLiteral("*.*"), this);
    if (arquivo.isEmpty())
        return;
    if (!nomeAceito(QFileInfo(arquivo).fileName()))
    {
        Mensagem(QStringLiteral("Arquivo do Coletor não pertence a Loja"));
        return;
    }
    if (!Confirma(QStringLiteral("Podemos Importar o Arquivo ?")))
        return;
    if (!QFileInfo(arquivo).isFile())
    {
        Mensagem(QStringLiteral("Selecione um Arquivo, por Gentileza"), QStringLiteral("Inventários"));
        return;
    }
    QString erro;
    const auto texto = leArquivo(arquivo, erro);
    if (!texto)
    {
        Mensagem(QStringLiteral("Arquivo não pode ser lido: ") + erro, QStringLiteral("Inventários"));
        return;
    }
    aguarde(true);
    const auto leitura = le(*texto);
    if (!leitura)
    {
        aguarde(false);
        return;
    }
    if (!leitura->erros.isEmpty())
    {
        aguarde(false);
        Mensagem(listaLinhas(QStringLiteral("Arquivo Recusado, Linhas Ilegíveis:"), leitura->erros),
                 QStringLiteral("Inventários"));
        return;
    }
    // only the lines of this file are related, counted and sent
    linhas = leitura->linhas;
    mostraGrade();
    const bool relacionou = relaciona();
    aguarde(false);
    if (!relacionou)
    {
        linhas.clear();
        mostraGrade();
        return;
    }
    const QString formato = QStringLiteral("#,###,###0");
    edtLidos->setText(br::formatFloat(formato, double(lidos())));
    edtValidados->setText(br::formatFloat(formato, double(validados())));
    edtNaoImportados->setText(br::formatFloat(formato, double(lidos() - validados())));
    if (!depoisDeLer())
        return;
    QStringList semProduto;
    for (int r = 1; r <= linhas.size(); ++r)
        if (StringGrid1->Cells(2, r).isEmpty())
            semProduto << QStringLiteral("Linha %1: %2").arg(linhas[r - 1].linha).arg(linhas[r - 1].ean);
    if (!semProduto.isEmpty())
        Mensagem(listaLinhas(QStringLiteral("Códigos de Barras sem Produto Cadastrado, Linhas não Enviadas:"),
                             semProduto),
                 QStringLiteral("Inventários"));
    trava();
}

void TImportaColetor::trava()
{
    cmb_Loja->setEnabled(false);
    cmbLayOut->setEnabled(false);
    cmbTipo->setEnabled(false);
    Btc_Avulso->setEnabled(false);
    btcAtualiza->setEnabled(true);
}

bool TImportaColetor::relaciona()
{
    InventarioSql dados(TFormBase::meios().banco.conexao());
    pTemp = nomeTabelaTemp(TFuncGerais::GetMacAddress());
    bool criou = janelas::conecta(this);
    // only shown, then said again below
    if (criou)
        criou = janelas::passoBanco(this,
                                    {.local = {},
                                     .texto = QStringLiteral("Erro Criando Tabela no Banco, Cheque a Internet"),
                                     .titulo = QStringLiteral("Erro Criando Tabela"),
                                     .registra = false,
                                     .desconecta = false},
                                    [&] { dados.criaTemp(pTemp); });
    if (!criou)
    {
        bDeuErro = true;
        Mensagem(QStringLiteral("Não foi Possível Criar Tabela, tente Novamente"),
                 QStringLiteral("Criação de Tabela de Importação"));
        return false;
    }
    QStringList codigos;
    codigos.reserve(linhas.size());
    for (const LinhaColetor &l : linhas)
        codigos << l.ean;
    QHash<QString, Relacionado> produtos;
    bool ok = passo(
        [&]
        {
            for (const QString &tripa : lotes(codigos))
                dados.gravaTemp(pTemp, tripa);
        });
    if (!ok)
        Mensagem(ReinicieProcesso, TituloErro);
    else if (!(ok = passo(
                   [&]
                   {
                       blocoConsultaCompartilhada(meios().banco, m_delimitado ? 20000 : 200000);
                       produtos = dados.leTemp(pTemp);
                       dados.apagaTemp(pTemp);
                   })))
        Mensagem(QStringLiteral("Deu Ruim"), TituloErro);
    if (!ok)
    {
        TFormBase::meios().banco.Desconecta();
        return false;
    }
    // every line of a barcode gets its product, repeated barcodes included
    for (int r = 1; r <= linhas.size(); ++r)
    {
        const auto it = produtos.constFind(linhas[r - 1].ean);
        if (it == produtos.cend())
            continue;
        StringGrid1->setCells(2, r, it->idProduto);
        StringGrid1->setCells(3, r, it->descricao);
    }
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
    return true;
}

void TImportaColetor::btcAtualizaClick()
{
    bDeuErro = false;
    pTemp = QString::number(cmbTipo->currentIndex());
    if (!Confirma(QStringLiteral("Podemos Enviar p/Nosso Banco de Dados ?")))
        return;
    btcAtualiza->setEnabled(false);
    aguarde(true);
    preparaEnvio();
    QStringList pares;
    for (int r = 1; r <= linhas.size(); ++r)
    {
        const QString produto = StringGrid1->Cells(2, r).trimmed();
        if (produto.isEmpty() || linhas[r - 1].quantidade.isEmpty())
            continue;
        pares << TFuncGerais::completaZerosEsquerda(produto, 10) + pLoja + u'|' + linhas[r - 1].quantidade;
    }
    // all batches or none
    passo(
        [&]
        {
            InventarioSql dados(TFormBase::meios().banco.conexao());
            dados.gravaLotes(lotes(pares),
                             [&](const QString &tripa)
                             {
                                 pTripa = tripa;
                                 gravaLote(dados, tripa);
                             });
        });
    if (bDeuErro)
        Mensagem(ReinicieProcesso, TituloErro);
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
    aguarde(false);
    btcEncerra->setEnabled(true);
    if (bDeuErro)
        Mensagem(QStringLiteral("Problemas de Conexão. Estoque não Atualizado. Comunique a Manutenção"));
    else
        sucesso();
}

void TImportaColetor::sucesso()
{
    Mensagem(QStringLiteral("Dados Importados com Sucesso"), QStringLiteral("Importa Coletores"));
}
