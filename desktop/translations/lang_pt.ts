<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="zh_CN">
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <location filename="../editor/actiondelayeditor.cpp" line="41"/>
        <source>延迟：</source>
        <translation>Atraso:</translation>
    </message>
    <message>
        <location filename="../editor/actiondelayeditor.cpp" line="42"/>
        <source> ms</source>
        <translation> ms</translation>
    </message>
</context>
<context>
    <name>AiAgentStateSyncDialog</name>
    <message>
        <location filename="../component/widgets/aiagentstatesyncdialog.cpp" line="8"/>
        <source>是否启用 Agent 状态同步？</source>
        <translation>Ativar a sincronização do estado do Agent?</translation>
    </message>
    <message>
        <location filename="../component/widgets/aiagentstatesyncdialog.cpp" line="8"/>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>Para usar esta funcionalidade, ative a sincronização do estado do Agent</translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <location filename="../component/profileui/applicationwidget.cpp" line="349"/>
        <source>选择应用程序</source>
        <translation>Selecionar aplicação</translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <location filename="../component/dialog/dialog.cpp" line="167"/>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <location filename="../component/dialog/dialog.cpp" line="188"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>BaseEditor</name>
    <message>
        <location filename="../editor/baseeditor.cpp" line="409"/>
        <source>该插件已下架</source>
        <translation>Este plug-in já não está disponível</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor.cpp" line="423"/>
        <source>网络异常，请稍后重试</source>
        <translation>Erro de rede. Tente novamente mais tarde</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor_icons.cpp" line="118"/>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor_icons.cpp" line="119"/>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Imagens (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor_icons.cpp" line="274"/>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>A imagem não cumpre os requisitos. Utilize: ≤%1 píxeis, ≤%2 KB</translation>
    </message>
</context>
<context>
    <name>BaseEditorClass</name>
    <message>
        <location filename="../editor/baseeditorform.h" line="211"/>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="212"/>
        <source>此动作缺少插件</source>
        <translation>Falta o plug-in desta ação</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="213"/>
        <source>马上查看</source>
        <translation>Ver agora</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="215"/>
        <source>标题：</source>
        <translation>Título:</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="216"/>
        <source>请输入标题</source>
        <translation>Introduza um título</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="217"/>
        <source>该设备不支持此插件</source>
        <translation>Este dispositivo não suporta este plug-in</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <location filename="../component/profileui/basewidget.cpp" line="83"/>
        <source>退出</source>
        <translation>Sair</translation>
    </message>
    <message>
        <location filename="../component/profileui/basewidget.cpp" line="124"/>
        <source>为%1添加预设文件</source>
        <translation>Adicionar perfil para %1</translation>
    </message>
</context>
<context>
    <name>ConfirmDialogImpl</name>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="62"/>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="74"/>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="63"/>
        <source>当前电脑蓝牙未打开，请开启蓝牙。</source>
        <translation>O Bluetooth deste computador está desligado. Ligue o Bluetooth.</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="64"/>
        <source>开启</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="75"/>
        <source>确定是否删除该预设文件？</source>
        <translation>Eliminar este perfil?</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="84"/>
        <source>版本升级</source>
        <translation>Atualização de versão</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="85"/>
        <source>有了新版本，快去更新吧~</source>
        <translation>Está disponível uma nova versão. Atualize já!</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="91"/>
        <source>加载失败</source>
        <translation>Falha ao carregar</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="93"/>
        <source>退出并重新打开</source>
        <translation>Sair e reabrir</translation>
    </message>
</context>
<context>
    <name>CopyTextLabel</name>
    <message>
        <location filename="../component/widgets/copytextlabel.cpp" line="22"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
</context>
<context>
    <name>CreateCompenent</name>
    <message>
        <location filename="../component/profileui/createwidget.cpp" line="23"/>
        <source>创建</source>
        <translation>Criar</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <location filename="../component/profileui/createwidget.cpp" line="93"/>
        <source>创建默认预设文件</source>
        <translation>Criar perfil predefinido</translation>
    </message>
    <message>
        <location filename="../component/profileui/createwidget.cpp" line="94"/>
        <source>为%1创建空白预设文件</source>
        <translation>Criar perfil vazio para %1</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="71"/>
        <source>修改图标</source>
        <translation>Alterar ícone</translation>
    </message>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="100"/>
        <source>图标预览</source>
        <translation>Pré-visualização do ícone</translation>
    </message>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="135"/>
        <source>重新上传</source>
        <translation>Carregar novamente</translation>
    </message>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="151"/>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="152"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="295"/>
        <source>图像</source>
        <translation>Imagem</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="47"/>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="47"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="47"/>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="47"/>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="47"/>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="47"/>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="48"/>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="48"/>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="48"/>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="48"/>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <location filename="../component/widgets/custommenu.cpp" line="48"/>
        <source>/</source>
        <translation>/</translation>
    </message>
</context>
<context>
    <name>DInfoHelper</name>
    <message>
        <location filename="../core/devicecontrol/dinfohelper.cpp" line="23"/>
        <source>拖动插件到这…</source>
        <translation>Arraste um plug-in para aqui…</translation>
    </message>
    <message>
        <location filename="../core/devicecontrol/dinfohelper.cpp" line="33"/>
        <source>插件不支持</source>
        <translation>Plug-in não suportado</translation>
    </message>
    <message>
        <location filename="../core/devicecontrol/dinfohelper.cpp" line="33"/>
        <source>插件丢失</source>
        <translation>Plug-in em falta</translation>
    </message>
</context>
<context>
    <name>DeckBoard</name>
    <message>
        <location filename="../component/deckboard/ui/ui_deckboard.h" line="94"/>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>DeviceControlItem</name>
    <message>
        <location filename="../component/deckboard/component/devicecontrolitem.cpp" line="216"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/component/devicecontrolitem.cpp" line="217"/>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/component/devicecontrolitem.cpp" line="218"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>DialBoard</name>
    <message>
        <location filename="../component/deckboard/ui/ui_dialboard.h" line="42"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>DialComboGuideDialog</name>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="28"/>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="31"/>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="34"/>
        <source>组合操作引导</source>
        <translation>Guia da operação combinada</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="29"/>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="33"/>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="36"/>
        <source>跳过</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="31"/>
        <source>添加并配置组合操作功能</source>
        <translation>Adicionar e configurar a operação combinada</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="32"/>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>Abra o Tavelo Studio, arraste o plug-in «Operação combinada» para uma tecla vazia do Dial e atribua as funções de CW (sentido horário) e CCW (sentido anti-horário).</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="33"/>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="34"/>
        <source>硬件触发组合操作</source>
        <translation>Acionar a operação combinada no hardware</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="35"/>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>Mantenha premida a tecla atribuída e rode o botão rotativo no sentido horário para acionar o «atalho CW» ou no sentido anti-horário para acionar o «atalho CCW».</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="36"/>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
</context>
<context>
    <name>DialDevice</name>
    <message>
        <location filename="../component/deckboard/ui/ui_dialdevice.h" line="69"/>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>DialLabelWidget</name>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabelwidget.h" line="43"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabelwidget.h" line="44"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabelwidget.h" line="45"/>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabelwidget.h" line="46"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabelwidget.h" line="47"/>
        <source>拖动插件到这…</source>
        <translation>Arraste um plug-in para aqui…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="42"/>
        <source>按/轻按：</source>
        <translation>Premir/tocar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="43"/>
        <source>旋转CW：</source>
        <translation>Rodar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="44"/>
        <source>旋转CCW：</source>
        <translation>Rodar CCW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="45"/>
        <source>按压旋转CW：</source>
        <translation>Premir e rodar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="46"/>
        <source>按压旋转CCW：</source>
        <translation>Premir e rodar CCW:</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="17"/>
        <location filename="../component/profileui/edittextdialog.cpp" line="22"/>
        <source>保存您的预设文件</source>
        <translation>Guardar o seu perfil</translation>
    </message>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="32"/>
        <location filename="../component/profileui/edittextdialog.cpp" line="75"/>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>Máximo de 20 caracteres; o limite foi excedido</translation>
    </message>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="42"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="43"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <location filename="../component/account/error.cpp" line="16"/>
        <source>网络异常，请稍后重试</source>
        <translation>Erro de rede. Tente novamente mais tarde</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="17"/>
        <source>用户名或密码错误</source>
        <translation>Nome de utilizador ou palavra-passe incorretos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="18"/>
        <source>验证码不正确</source>
        <translation>Código de verificação incorreto</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="19"/>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>Este endereço de e-mail não está registado. Registe-se primeiro</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="20"/>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>Este número de telemóvel não está registado. Registe-se primeiro</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="21"/>
        <source>您的手机号码已被注册过</source>
        <translation>Este número de telemóvel já está registado</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="22"/>
        <source>您的邮箱已被注册过</source>
        <translation>Este endereço de e-mail já está registado</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="23"/>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>Formato de número de telemóvel inválido. Introduza um número de 11 dígitos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="24"/>
        <source>邮箱格式输入不正确</source>
        <translation>Formato de endereço de e-mail inválido</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="25"/>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>Formato do código de verificação inválido. Introduza um código de 6 dígitos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="26"/>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>Formato de palavra-passe inválido: combine letras, números e símbolos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="39"/>
        <source>未知错误码: %1</source>
        <translation>Código de erro desconhecido: %1</translation>
    </message>
</context>
<context>
    <name>FontEditorClass</name>
    <message>
        <location filename="../component/widgets/fonteditorform.h" line="108"/>
        <source>FontEditor</source>
        <translation>FontEditor</translation>
    </message>
    <message>
        <location filename="../component/widgets/fonteditorform.h" line="109"/>
        <source>显示标题</source>
        <translation>Mostrar título</translation>
    </message>
    <message>
        <location filename="../component/widgets/fonteditorform.h" line="110"/>
        <source>底部对齐</source>
        <translation>Alinhar em baixo</translation>
    </message>
    <message>
        <location filename="../component/widgets/fonteditorform.h" line="111"/>
        <source>居中对齐</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <location filename="../component/widgets/fonteditorform.h" line="112"/>
        <source>顶部对齐</source>
        <translation>Alinhar em cima</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <location filename="../src/main/editor/guidedialog.cpp" line="18"/>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>IconLibraryWindow</name>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="83"/>
        <source>删除图标包</source>
        <translation>Eliminar pacote de ícones</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="84"/>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>Eliminar o pacote de ícones «%1»?</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="103"/>
        <source>图标库</source>
        <translation>Biblioteca de ícones</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="144"/>
        <source>搜索图标</source>
        <translation>Pesquisar ícones</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="390"/>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="434"/>
        <source>正在加载图标</source>
        <translation>A carregar ícones</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="581"/>
        <source>未找到内容</source>
        <translation>Nenhum resultado encontrado</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="585"/>
        <source>获取图标包</source>
        <translation>Obter pacotes de ícones</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="48"/>
        <source>重命名你的预设文件</source>
        <translation>Mudar o nome do perfil</translation>
    </message>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="48"/>
        <source>保存您的预设文件</source>
        <translation>Guardar o seu perfil</translation>
    </message>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="49"/>
        <source>请输入预设名</source>
        <translation>Introduza o nome do perfil</translation>
    </message>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="52"/>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>Máximo de 40 caracteres; o limite foi excedido</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="46"/>
        <source>双击可换图标，支持多种格式</source>
        <translation>Faça duplo clique para mudar o ícone (vários formatos suportados)</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="72"/>
        <source>图标</source>
        <translation>Ícone</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="81"/>
        <source>选择本地文件</source>
        <translation>Selecionar ficheiro local</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="82"/>
        <source>打开图标库</source>
        <translation>Abrir biblioteca de ícones</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="83"/>
        <source>重置为默认</source>
        <translation>Repor predefinição</translation>
    </message>
</context>
<context>
    <name>ItemBeanClass</name>
    <message>
        <location filename="../component/widgets/multiactionlistwidget.cpp" line="302"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/widgets/multiactionlistwidget.cpp" line="303"/>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <location filename="../component/widgets/multiactionlistwidget.cpp" line="304"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>ItemBeanView</name>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="96"/>
        <source>ItemBean</source>
        <translation>ItemBean</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="97"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="98"/>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="99"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="100"/>
        <source>移至文件夹</source>
        <translation>Mover para pasta</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="101"/>
        <source>移至多项操作</source>
        <translation>Mover para multiação</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <location filename="../component/widgets/menuitemwidget.cpp" line="93"/>
        <source>已连接</source>
        <translation>Ligado</translation>
    </message>
</context>
<context>
    <name>MultiActionListWidget</name>
    <message>
        <location filename="../component/widgets/multiactionlistwidget.cpp" line="116"/>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/widgets/multiactionlistwidget.cpp" line="117"/>
        <source>Paste</source>
        <translation>Colar</translation>
    </message>
    <message>
        <location filename="../component/widgets/multiactionlistwidget.cpp" line="118"/>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/widgets/multiactionlistwidget.cpp" line="173"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_catalogue.cpp" line="100"/>
        <source>从右侧拖一个操作并将其放在此处。</source>
        <translation>Arraste uma ação da direita e largue-a aqui.</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="91"/>
        <source>内容：</source>
        <translation>Conteúdo:</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="93"/>
        <source>个操作</source>
        <translation>ações</translation>
    </message>
</context>
<context>
    <name>NaviGotoEditor</name>
    <message>
        <location filename="../editor/navigotoeditor.cpp" line="13"/>
        <source>页码：</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>NaviSwitchEditor</name>
    <message>
        <location filename="../editor/naviswitcheditor.cpp" line="15"/>
        <source>配置文件：</source>
        <translation>Perfil:</translation>
    </message>
</context>
<context>
    <name>OpenAccessibilityWidget</name>
    <message>
        <location filename="../editor/openaccessibilitywidgetform.h" line="59"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location filename="../editor/openaccessibilitywidgetform.h" line="60"/>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>O Tavelo Studio precisa de acesso às funcionalidades de acessibilidade para ativar os atalhos de teclado.</translation>
    </message>
    <message>
        <location filename="../editor/openaccessibilitywidgetform.h" line="62"/>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferências do Sistema</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <location filename="../editor/editorform.cpp" line="133"/>
        <source>应用/文件：</source>
        <translation>Aplicação/ficheiro:</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <location filename="../component/playsettingsmenu2/playsettingsmenu.cpp" line="53"/>
        <source>玩法设置</source>
        <translation>Definições rápidas</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <location filename="../component/playsettingsmenu2/playsettingsmenuv2.cpp" line="46"/>
        <source>玩法设置</source>
        <translation>Definições rápidas</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <location filename="../core/plugin/pluginjsmanager_commands.cpp" line="325"/>
        <source>Select File</source>
        <translation>Selecionar ficheiro</translation>
    </message>
</context>
<context>
    <name>PluginListTab</name>
    <message>
        <location filename="../tavelodeck/pluginlisttab.cpp" line="69"/>
        <source>按键</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <location filename="../tavelodeck/pluginlisttab.cpp" line="70"/>
        <source>旋钮</source>
        <translation>Botão rotativo</translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="129"/>
        <source>应用</source>
        <translation>Aplicação</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="130"/>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="131"/>
        <source>1.0.1</source>
        <translation>1.0.1</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="148"/>
        <source>选择插件</source>
        <translation>Selecionar plug-in</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="159"/>
        <source>添加</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="161"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="200"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="168"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="456"/>
        <source>调试模式</source>
        <translation>Modo de depuração</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="173"/>
        <source>加载</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="197"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="391"/>
        <source>重新加载插件</source>
        <translation>Recarregar plug-in</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="198"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="400"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="404"/>
        <source>查看日志</source>
        <translation>Ver registo</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="366"/>
        <source>删除选中的插件：%1？</source>
        <translation>Eliminar o plug-in selecionado: %1?</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="391"/>
        <source>插件重新加载失败</source>
        <translation>Falha ao recarregar o plug-in</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="400"/>
        <source>请先开启调试模式</source>
        <translation>Ative primeiro o modo de depuração</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="404"/>
        <source>未找到该插件的日志文件</source>
        <translation>Não foi encontrado o ficheiro de registo deste plug-in</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="425"/>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>Ativar o modo de depuração requer reiniciar a aplicação. Reiniciar agora?</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="425"/>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>Desativar o modo de depuração requer reiniciar a aplicação. Reiniciar agora?</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="456"/>
        <source>重启程序失败</source>
        <translation>Falha ao reiniciar a aplicação</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <location filename="../component/widgets/productcardwidget.cpp" line="90"/>
        <source>立即查看</source>
        <translation>Ver agora</translation>
    </message>
</context>
<context>
    <name>ProfileCompenent</name>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="94"/>
        <source>文件名称</source>
        <translation>Nome do ficheiro</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="111"/>
        <source>重命名</source>
        <translation>Mudar o nome</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="112"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="113"/>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="114"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="116"/>
        <source>修改图标</source>
        <translation>Alterar ícone</translation>
    </message>
</context>
<context>
    <name>ProfileCreateDialog</name>
    <message>
        <location filename="../component/profileui/profilecreatedialog.cpp" line="182"/>
        <source>导入配置</source>
        <translation>Importar perfil</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilecreatedialog.cpp" line="183"/>
        <source>tdProfile (*.taveloDeckProfile *.zip)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip)</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilecreatedialog.cpp" line="201"/>
        <source>预设文件</source>
        <translation>Perfil</translation>
    </message>
</context>
<context>
    <name>ProfileListWidget</name>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="409"/>
        <source>预设文件</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="616"/>
        <source>导出配置</source>
        <translation>Exportar perfil</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="617"/>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
</context>
<context>
    <name>ProfileManager</name>
    <message>
        <location filename="../core/profilemanager/profilemanager_import.cpp" line="80"/>
        <location filename="../core/profilemanager/profilemanager_migration.cpp" line="190"/>
        <location filename="../core/profilemanager/profilemanager_store.cpp" line="95"/>
        <source>-副本</source>
        <translation>-cópia</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="117"/>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="178"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="118"/>
        <source>重命名</source>
        <translation>Mudar o nome</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="119"/>
        <location filename="../component/widgets/profilewidget.cpp" line="398"/>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="358"/>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="179"/>
        <source>导入</source>
        <translation>Importar</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="359"/>
        <source>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="427"/>
        <source>删除选中的%1？</source>
        <translation>Eliminar %1?</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="428"/>
        <source>删除选中的%1个预设文件？</source>
        <translation>Eliminar os %1 perfis selecionados?</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="48"/>
        <source>无</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="117"/>
        <source>其它...</source>
        <translation>Outra...</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="156"/>
        <source>选择应用</source>
        <translation>Selecionar aplicação</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="157"/>
        <source>Application (*.app)</source>
        <translation>Aplicação (*.app)</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="165"/>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>Já existe um perfil associado a esta aplicação. Selecione outra</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="234"/>
        <source>默认预设文件</source>
        <translation>Perfil predefinido</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="239"/>
        <source>您已将预设文件</source>
        <translation>Definiu o perfil</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="240"/>
        <source>设为默认预设文件</source>
        <translation>como perfil predefinido</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="177"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="180"/>
        <source>应用程序</source>
        <translation>Aplicação</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="181"/>
        <source>将此文件设置为默认预设文件</source>
        <translation>Definir este perfil como predefinido</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="182"/>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>Se não tiver definido um perfil para uma aplicação específica, será mostrado este perfil.</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="185"/>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>Selecione um perfil na lista à esquerda</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="186"/>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;Tutorial de configuração&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <location filename="../component/dialog/progressdialogimpl.cpp" line="30"/>
        <source>下载</source>
        <translation>Transferir</translation>
    </message>
    <message>
        <location filename="../component/dialog/progressdialogimpl.cpp" line="31"/>
        <source>Tavelo Studio软件更新中</source>
        <translation>A atualizar o Tavelo Studio</translation>
    </message>
</context>
<context>
    <name>Q3XWidgetStub</name>
    <message>
        <location filename="../component/deckboard/component/q3xwidgetstub.cpp" line="59"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/component/q3xwidgetstub.cpp" line="60"/>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/component/q3xwidgetstub.cpp" line="61"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="140"/>
        <source>撤销</source>
        <translation>Anular</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="142"/>
        <source>重做</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="144"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="146"/>
        <source>粘贴</source>
        <translation>Colar</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="148"/>
        <source>播放/暂停</source>
        <translation>Reproduzir/pausa</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="150"/>
        <source>下一曲</source>
        <translation>Faixa seguinte</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="152"/>
        <source>上一曲</source>
        <translation>Faixa anterior</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="154"/>
        <source>音量+</source>
        <translation>Volume+</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="156"/>
        <source>音量-</source>
        <translation>Volume-</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="158"/>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="160"/>
        <source>停止</source>
        <translation>Parar</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="165"/>
        <source>未知功能</source>
        <translation>Função desconhecida</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <location filename="../component/widgets/settingdialog.cpp" line="161"/>
        <source>正在上传...</source>
        <translation>A carregar...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="10"/>
        <source>L-</source>
        <translation>L-</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="15"/>
        <source>R-</source>
        <translation>R-</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="22"/>
        <source>区分左/右修饰键</source>
        <translation>Distinguir modificadoras esquerda/direita</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="27"/>
        <source>修饰键-仅热键</source>
        <translation>Teclas modificadoras (apenas atalhos)</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="32"/>
        <source>字母数字</source>
        <translation>Alfanuméricas</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="37"/>
        <source>数字小键盘</source>
        <translation>Teclado numérico</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="42"/>
        <source>F 键</source>
        <translation>Teclas F</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="47"/>
        <source>其他</source>
        <translation>Outras</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="52"/>
        <source>正在观察键入的按键</source>
        <translation>A detetar as teclas premidas</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="57"/>
        <source>请输入热键进行匹配</source>
        <translation>Introduza o atalho a associar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="62"/>
        <source>屏幕亮度+</source>
        <translation>Brilho do ecrã+</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="67"/>
        <source>屏幕亮度-</source>
        <translation>Brilho do ecrã-</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="73"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="74"/>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="75"/>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="76"/>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="77"/>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="78"/>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="79"/>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="80"/>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="81"/>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="87"/>
        <source>左方向</source>
        <translation>Seta para a esquerda</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="92"/>
        <source>右方向</source>
        <translation>Seta para a direita</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="97"/>
        <source>上方向</source>
        <translation>Seta para cima</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="102"/>
        <source>下方向</source>
        <translation>Seta para baixo</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="107"/>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="112"/>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="117"/>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="122"/>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="127"/>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="132"/>
        <source>空格</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="137"/>
        <source>Space</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="142"/>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="147"/>
        <source>回车</source>
        <translation>Return</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="152"/>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="157"/>
        <source>退格</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="162"/>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="167"/>
        <source>Home1</source>
        <translation>Início</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="172"/>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="177"/>
        <source>PgUp</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="182"/>
        <source>PgDown</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="187"/>
        <source>帮助</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="192"/>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="197"/>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="202"/>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="207"/>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="212"/>
        <source>打印机</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="217"/>
        <source>执行</source>
        <translation>Executar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="222"/>
        <source>选择</source>
        <translation>Selecionar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="227"/>
        <source>⇧</source>
        <translation>⇧</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="232"/>
        <source>⌃</source>
        <translation>⌃</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="237"/>
        <source>⌥</source>
        <translation>⌥</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="242"/>
        <source>⌘</source>
        <translation>⌘</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="287"/>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="292"/>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="297"/>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="302"/>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="307"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="312"/>
        <source>NumPad 0</source>
        <translation>NumPad 0</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="317"/>
        <source>NumPad 1</source>
        <translation>NumPad 1</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="322"/>
        <source>NumPad 2</source>
        <translation>NumPad 2</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="327"/>
        <source>NumPad 3</source>
        <translation>NumPad 3</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="332"/>
        <source>NumPad 4</source>
        <translation>NumPad 4</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="337"/>
        <source>NumPad 5</source>
        <translation>NumPad 5</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="342"/>
        <source>NumPad 6</source>
        <translation>NumPad 6</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="347"/>
        <source>NumPad 7</source>
        <translation>NumPad 7</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="352"/>
        <source>NumPad 8</source>
        <translation>NumPad 8</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="357"/>
        <source>NumPad 9</source>
        <translation>NumPad 9</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="362"/>
        <source>NumPad *</source>
        <translation>NumPad *</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="367"/>
        <source>NumPad +</source>
        <translation>NumPad +</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="372"/>
        <source>NumPad -</source>
        <translation>NumPad -</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="377"/>
        <source>NumPad .</source>
        <translation>NumPad .</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="382"/>
        <source>NumPad /</source>
        <translation>NumPad /</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="387"/>
        <source>NumPad =</source>
        <translation>NumPad =</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="392"/>
        <source>NumPad 回车</source>
        <translation>Enter do teclado numérico</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="397"/>
        <source>NumPad Enter</source>
        <translation>Enter do teclado numérico</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="402"/>
        <source>NumPad 清除</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="407"/>
        <source>NumPad Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="412"/>
        <source>鼠标左键</source>
        <translation>Botão esquerdo do mouse</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="417"/>
        <source>鼠标中键</source>
        <translation>Botão do meio do mouse</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="422"/>
        <source>鼠标右键</source>
        <translation>Botão direito do mouse</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="427"/>
        <source>鼠标滚轮上</source>
        <translation>Roda do mouse para cima</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="432"/>
        <source>鼠标滚轮下</source>
        <translation>Roda do mouse para baixo</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_translate.cpp" line="191"/>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_translate.cpp" line="192"/>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeancommonutils.cpp" line="153"/>
        <source>请选择是否要替换此操作?</source>
        <translation>Pretende substituir esta ação?</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeancommonutils.cpp" line="154"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeancommonutils.cpp" line="155"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeancommonutils.cpp" line="157"/>
        <source>不再询问.</source>
        <translation>Não perguntar novamente</translation>
    </message>
    <message>
        <location filename="../core/itembean/neighbours/pluginactionparameter.cpp" line="61"/>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <location filename="../core/itembean/neighbours/pluginactionparameter.cpp" line="68"/>
        <source>背景设置</source>
        <translation>Definição de fundo</translation>
    </message>
</context>
<context>
    <name>ScreenSaverDlg</name>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="91"/>
        <source>显示按键</source>
        <translation>Mostrar teclas</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="94"/>
        <source>隐藏按键</source>
        <translation>Ocultar teclas</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="105"/>
        <source>宽度对齐</source>
        <translation>Ajustar à largura</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="108"/>
        <source>高度对齐</source>
        <translation>Ajustar à altura</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="111"/>
        <source>重置图像</source>
        <translation>Repor imagem</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="132"/>
        <source>本地图像</source>
        <translation>Imagem local</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="137"/>
        <source>设置图像</source>
        <translation>Definir imagem</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="143"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="199"/>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Imagens (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="209"/>
        <source>无法读取该图像文件。</source>
        <translation>Não é possível ler este ficheiro de imagem.</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="223"/>
        <source>屏保图像保存失败。</source>
        <translation>Falha ao guardar a imagem da proteção de ecrã.</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="229"/>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>A proteção de ecrã foi definida e será mostrada automaticamente quando o computador for bloqueado.</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <location filename="../component/profileui/applicationwidget.cpp" line="193"/>
        <source>搜索应用程序</source>
        <translation>Pesquisar aplicações</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <location filename="../component/widgets/settingdialog.cpp" line="91"/>
        <source>偏好设置</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="50"/>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="61"/>
        <source>开启中，请稍等…</source>
        <translation>A ativar, aguarde…</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="72"/>
        <source>关闭中，请稍等…</source>
        <translation>A desativar, aguarde…</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="85"/>
        <source>请求超时</source>
        <translation>O pedido excedeu o tempo limite</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="115"/>
        <source>已开启 Agent 状态同步</source>
        <translation>Sincronização do estado do Agent ativada</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="121"/>
        <source>Agent 状态同步开启失败</source>
        <translation>Falha ao ativar a sincronização do estado do Agent</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="121"/>
        <source>Agent 状态同步关闭失败</source>
        <translation>Falha ao desativar a sincronização do estado do Agent</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="509"/>
        <location filename="../component/widgets/settingdialog_device.cpp" line="518"/>
        <source>更新固件</source>
        <translation>Atualizar firmware</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="512"/>
        <source>下载中</source>
        <translation>A transferir</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="537"/>
        <source>请先断开再删除</source>
        <translation>Desligue o dispositivo antes de o eliminar</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="544"/>
        <source>是否要删除此设备？</source>
        <translation>Pretende eliminar este dispositivo?</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="545"/>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Os perfis associados ao dispositivo serão eliminados.</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <location filename="../component/widgets/settingdialog.cpp" line="161"/>
        <source>上传日志文件</source>
        <translation>Carregar ficheiro de registo</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <location filename="../component/settings/settingsscreensaverdialog.cpp" line="216"/>
        <source>无法读取该图片</source>
        <translation>Não é possível ler esta imagem</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsscreensaverdialog.cpp" line="233"/>
        <source>图片保存失败，请重试</source>
        <translation>Falha ao guardar a imagem. Tente novamente</translation>
    </message>
</context>
<context>
    <name>SettingsStrings</name>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="16"/>
        <source>通用</source>
        <translation>Geral</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="21"/>
        <source>设备</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="26"/>
        <source>预设</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="31"/>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="36"/>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="41"/>
        <source>软件版本</source>
        <translation>Versão do software</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="46"/>
        <source>检测更新</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="51"/>
        <source>语言设置</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="56"/>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="61"/>
        <source>繁体中文</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="66"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="71"/>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="76"/>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="81"/>
        <source>Português</source>
        <translation>Português</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="86"/>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="91"/>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="96"/>
        <source>开机启动</source>
        <translation>Iniciar com o sistema</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="101"/>
        <source>日志文件</source>
        <translation>Ficheiro de registo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="106"/>
        <source>查看日志</source>
        <translation>Ver registo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="111"/>
        <source>上传日志</source>
        <translation>Carregar registo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="116"/>
        <source>正在上传...</source>
        <translation>A carregar...</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="121"/>
        <source>预设切换提示</source>
        <translation>Aviso de mudança de perfil</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="126"/>
        <source>隐藏菜单栏图标</source>
        <translation>Ocultar ícone da barra de menus</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="131"/>
        <source>Agent 状态同步</source>
        <translation>Sincronização do estado do Agent</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="136"/>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que o Tavelo Studio obtenha o estado de trabalho atual do Agent</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="141"/>
        <source>麦克风输入</source>
        <translation>Entrada de microfone</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="146"/>
        <source>点击选择</source>
        <translation>Clique para selecionar</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="151"/>
        <source>效果预览</source>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="156"/>
        <source>恢复默认</source>
        <translation>Repor predefinições</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="161"/>
        <source>按键标题</source>
        <translation>Título da tecla</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="166"/>
        <source>字号大小</source>
        <translation>Tamanho da letra</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="171"/>
        <source>字体颜色</source>
        <translation>Cor da letra</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="176"/>
        <source>标题位置</source>
        <translation>Posição do título</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="181"/>
        <source>用户协议</source>
        <translation>Contrato de utilizador</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="186"/>
        <source>隐私政策</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="191"/>
        <source>点击查看</source>
        <translation>Clique para ver</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="196"/>
        <source>设备命名</source>
        <translation>Nome do dispositivo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="201"/>
        <source>设备型号</source>
        <translation>Modelo do dispositivo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="206"/>
        <source>序列号</source>
        <translation>Número de série</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="211"/>
        <source>TX 序列号</source>
        <translation>Número de série TX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="216"/>
        <source>TX1 序列号</source>
        <translation>Número de série TX1</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="221"/>
        <source>TX2 序列号</source>
        <translation>Número de série TX2</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="226"/>
        <source>RX 序列号</source>
        <translation>Número de série RX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="231"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="236"/>
        <source>TX 固件版本</source>
        <translation>Versão do firmware TX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="241"/>
        <source>RX 固件版本</source>
        <translation>Versão do firmware RX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="246"/>
        <source>固件升级</source>
        <translation>Atualização de firmware</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="251"/>
        <source>固件版本</source>
        <translation>Versão do firmware</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="256"/>
        <source>硬件版本</source>
        <translation>Versão do hardware</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="261"/>
        <source>更新可用</source>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="266"/>
        <source>设备管理</source>
        <translation>Gestão de dispositivos</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="271"/>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="276"/>
        <source>未检测到设备</source>
        <translation>Nenhum dispositivo detetado</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="286"/>
        <source>亮度</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="291"/>
        <source>屏保</source>
        <translation>Proteção de ecrã</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="296"/>
        <source>设置屏保</source>
        <translation>Definir proteção de ecrã</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="301"/>
        <source>显示按键 / 隐藏按键</source>
        <translation>Mostrar teclas / Ocultar teclas</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="306"/>
        <source>高度对齐</source>
        <translation>Ajustar à altura</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="311"/>
        <source>宽度对齐</source>
        <translation>Ajustar à largura</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="316"/>
        <source>重置图像</source>
        <translation>Repor imagem</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="321"/>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="326"/>
        <source>选择图片</source>
        <translation>Selecionar imagem</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="331"/>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="336"/>
        <source>打开</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="341"/>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Imagens (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="346"/>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>A proteção de ecrã foi definida e será mostrada automaticamente quando o computador for bloqueado.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="351"/>
        <source>分辨率：1220*708</source>
        <translation>Resolução: 1220*708</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="356"/>
        <source>设置</source>
        <translation>Definições</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="361"/>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>Funcionalidade POP da vista (Beta)</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="366"/>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>Ligado: premir o botão Vista abre o pop-up de perfis.
Desligado: premir o botão Vista muda o estilo da vista.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="371"/>
        <source>旋钮操作预览</source>
        <translation>Pré-visualização da ação do botão rotativo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="376"/>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>Ao usar o botão rotativo, a vista mostra a sua função durante 3 segundos.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="381"/>
        <source>自动待机</source>
        <translation>Suspensão automática</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="387"/>
        <source>关闭</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="389"/>
        <location filename="../component/settings/settingsstrings.cpp" line="401"/>
        <source>%1 小时</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="391"/>
        <location filename="../component/settings/settingsstrings.cpp" line="400"/>
        <source>%1 分钟</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="392"/>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="398"/>
        <source>从不</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="406"/>
        <source>自动关机</source>
        <translation>Desligar automaticamente</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="411"/>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>O dispositivo desliga-se automaticamente após 1 hora de inatividade</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="416"/>
        <source>降噪模式</source>
        <translation>Modo de redução de ruído</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="421"/>
        <source>原声</source>
        <translation>Som original</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="426"/>
        <source>普通降噪</source>
        <translation>Redução de ruído normal</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="431"/>
        <source>AI降噪</source>
        <translation>Redução de ruído com IA</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="436"/>
        <source>触感反馈</source>
        <translation>Resposta tátil</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="441"/>
        <source>灯效模式</source>
        <translation>Modo de iluminação</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="446"/>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>Com o «Modo de trabalho», a iluminação do dispositivo muda com o estado do Agent. É necessário ativar a sincronização do estado do Agent na página «Geral».</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="451"/>
        <source>全亮模式</source>
        <translation>Modo sempre aceso</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="456"/>
        <source>全灭模式</source>
        <translation>Modo sempre apagado</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="461"/>
        <source>工作模式</source>
        <translation>Modo de trabalho</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="466"/>
        <source>灯效亮度</source>
        <translation>Brilho da iluminação</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="471"/>
        <source>未安装 Agent</source>
        <translation>Agent não instalado</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="476"/>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>Agent não detetado. Instale o Agent antes de ativar esta funcionalidade.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="481"/>
        <source>请求超时</source>
        <translation>O pedido excedeu o tempo limite</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="486"/>
        <source>Agent 状态同步开启失败</source>
        <translation>Falha ao ativar a sincronização do estado do Agent</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="491"/>
        <source>Agent 状态同步关闭失败</source>
        <translation>Falha ao desativar a sincronização do estado do Agent</translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="62"/>
        <source>文件：</source>
        <translation>Ficheiro:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="69"/>
        <source>选择文件...</source>
        <translation>Selecionar ficheiro...</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="76"/>
        <source>操作：</source>
        <translation>Ação:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="78"/>
        <source>播放/停止</source>
        <translation>Reproduzir/parar</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="78"/>
        <source>播放/重启</source>
        <translation>Reproduzir/reiniciar</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>无淡入淡出</source>
        <translation>Sem transição</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>淡入</source>
        <translation>Aparecimento gradual</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>淡出</source>
        <translation>Desvanecimento gradual</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>淡入淡出</source>
        <translation>Aparecimento e desvanecimento</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="90"/>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="98"/>
        <source>输出设备：</source>
        <translation>Dispositivo de saída:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="126"/>
        <source>默认</source>
        <translation>Predefinido</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="132"/>
        <source>秒</source>
        <translation> s</translation>
    </message>
</context>
<context>
    <name>StatusCardDialog</name>
    <message>
        <location filename="../component/widgets/statuscarddialog.cpp" line="30"/>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>SystemCloseEditor</name>
    <message>
        <location filename="../editor/systemcloseeditor.cpp" line="22"/>
        <source>强制退出</source>
        <translation>Forçar saída</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemdialcomboeditor.cpp" line="31"/>
        <source>旋转CW：</source>
        <translation>Rodar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemdialcomboeditor.cpp" line="49"/>
        <source>旋转CCW：</source>
        <translation>Rodar CCW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemdialcomboeditor.cpp" line="60"/>
        <source>查看引导</source>
        <translation>Ver guia</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <location filename="../src/main/editor/keyhotkeyformeditor.cpp" line="27"/>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>O Tavelo Studio precisa de acesso às funcionalidades de acessibilidade para ativar os atalhos de teclado.</translation>
    </message>
    <message>
        <location filename="../src/main/editor/keyhotkeyformeditor.cpp" line="32"/>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferências do Sistema</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemhotkeyeditor.cpp" line="15"/>
        <source>热键：</source>
        <translation>Atalho:</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemhotkeyswitcheditor.cpp" line="15"/>
        <source>热键1：</source>
        <translation>Atalho 1:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemhotkeyswitcheditor.cpp" line="18"/>
        <source>热键2：</source>
        <translation>Atalho 2:</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="15"/>
        <source>按/轻按：</source>
        <translation>Premir/tocar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="16"/>
        <source>旋转CW：</source>
        <translation>Rodar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="17"/>
        <source>旋转CCW：</source>
        <translation>Rodar CCW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="18"/>
        <source>按压旋转CW：</source>
        <translation>Premir e rodar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="19"/>
        <source>按压旋转CCW：</source>
        <translation>Premir e rodar CCW:</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="25"/>
        <source>按/轻按：</source>
        <translation>Premir/tocar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="36"/>
        <source>旋转：</source>
        <translation>Rodar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="42"/>
        <source>上一曲/下一曲</source>
        <translation>Faixa anterior/seguinte</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="43"/>
        <source>音量-/音量+</source>
        <translation>Volume-/Volume+</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="148"/>
        <source>上一曲</source>
        <translation>Faixa anterior</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="149"/>
        <source>播放/暂停</source>
        <translation>Reproduzir/pausa</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="150"/>
        <source>下一曲</source>
        <translation>Faixa seguinte</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="151"/>
        <source>停止</source>
        <translation>Parar</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="152"/>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="153"/>
        <source>音量加</source>
        <translation>Aumentar volume</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="154"/>
        <source>音量减</source>
        <translation>Diminuir volume</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemmultimediaeditor.cpp" line="21"/>
        <source>热键：</source>
        <translation>Atalho:</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <location filename="../editor/systemopeneditor.cpp" line="12"/>
        <source>所有文件 (*.*)</source>
        <translation>Todos os ficheiros (*.*)</translation>
    </message>
    <message>
        <location filename="../editor/systemopeneditor.cpp" line="19"/>
        <source>选择文件…</source>
        <translation>Selecionar ficheiro…</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditor</name>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="319"/>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="320"/>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Imagens (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="38"/>
        <source>表盘时间</source>
        <translation>Relógio analógico</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="39"/>
        <source>日期时间星期</source>
        <translation>Data, hora e dia da semana</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="40"/>
        <source>时间星期</source>
        <translation>Hora e dia da semana</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="41"/>
        <source>时间日期</source>
        <translation>Hora e data</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="42"/>
        <source>时间</source>
        <translation>Hora</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="44"/>
        <source>纯背景</source>
        <translation>Apenas fundo</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="45"/>
        <source>旋钮</source>
        <translation>Botão rotativo</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="72"/>
        <source>从剪切板粘贴</source>
        <translation>Colar da área de transferência</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="72"/>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Cola o texto na aplicação atual</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="73"/>
        <source>模拟输入</source>
        <translation>Simular escrita</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="73"/>
        <source>让文本像手动输入一样出现</source>
        <translation>O texto aparece como se fosse escrito à mão</translation>
    </message>
</context>
<context>
    <name>SystemTextEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="30"/>
        <source>文本：</source>
        <translation>Texto:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="43"/>
        <source>在发出信息后按“回车”键</source>
        <translation>Premir «Enter» após enviar o texto</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="48"/>
        <source>文本模式</source>
        <translation>Modo de texto</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="63"/>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Cola o texto na aplicação atual</translation>
    </message>
</context>
<context>
    <name>SystemWebSiteEditor</name>
    <message>
        <location filename="../editor/systemwebsiteeditor.cpp" line="35"/>
        <source>浏览器：</source>
        <translation>Navegador:</translation>
    </message>
    <message>
        <location filename="../editor/systemwebsiteeditor.cpp" line="45"/>
        <source>系统默认浏览器</source>
        <translation>Navegador predefinido do sistema</translation>
    </message>
</context>
<context>
    <name>TaveloDeck</name>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessories.cpp" line="87"/>
        <location filename="../tavelodeck/tavelodeck_deskclock.cpp" line="115"/>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="100"/>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="110"/>
        <location filename="../tavelodeck/tavelodeck_deviceview.cpp" line="302"/>
        <source>已连接</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessories.cpp" line="87"/>
        <location filename="../tavelodeck/tavelodeck_deskclock.cpp" line="115"/>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="100"/>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="110"/>
        <location filename="../tavelodeck/tavelodeck_deviceview.cpp" line="302"/>
        <source>未连接</source>
        <translation>Não ligado</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="159"/>
        <source>更新固件</source>
        <translation>Atualizar firmware</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="160"/>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>A atualizar o firmware Bluetooth do dispositivo. Não desligue o Bluetooth.
Durante a atualização:
• Não deixe o computador entrar em suspensão nem bloquear o ecrã
• Não prima as teclas do dispositivo
Sugestão: certifique-se de que a bateria tem carga suficiente e de que a ligação entre o dispositivo e o computador é estável.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="198"/>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="214"/>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="219"/>
        <source>固件升级成功！</source>
        <translation>Firmware atualizado com êxito!</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="202"/>
        <source>重启中，请等待</source>
        <translation>A reiniciar, aguarde</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="206"/>
        <source>升级失败 error: %1</source>
        <translation>Falha na atualização. Erro: %1</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="221"/>
        <source>设备已断开连接，升级已取消。</source>
        <translation>O dispositivo foi desligado; a atualização foi cancelada.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryparams.cpp" line="186"/>
        <source>未检测到设备</source>
        <translation>Nenhum dispositivo detetado</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="105"/>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="50"/>
        <source>添加蓝牙设备</source>
        <translation>Adicionar dispositivo Bluetooth</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="121"/>
        <source>请打开蓝牙并在系统设置中配对设备</source>
        <translation>Ligue o Bluetooth e emparelhe o dispositivo nas definições do sistema</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="122"/>
        <source>蓝牙设置</source>
        <translation>Definições de Bluetooth</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="169"/>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>Para procurar dispositivos Wi-Fi é necessária a permissão de localização. Ative-a nas definições do sistema</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="169"/>
        <source>前往设置</source>
        <translation>Ir para as definições</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_boarditems.cpp" line="110"/>
        <source>Random Action</source>
        <translation>Ação aleatória</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_boarditems.cpp" line="110"/>
        <source>Multi Action</source>
        <translation>Multiação</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="75"/>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>Reinicie a aplicação para concluir a mudança de idioma!</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="192"/>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="218"/>
        <source>账户</source>
        <translation>Conta</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="194"/>
        <source>登录</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="195"/>
        <source>注册</source>
        <translation>Registar</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="196"/>
        <source>退出登录</source>
        <translation>Terminar sessão</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="24"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="97"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="105"/>
        <source>已是最新版本，不需要更新</source>
        <translation>Já tem a versão mais recente; não é necessário atualizar</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="31"/>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>Novo firmware encontrado:
• Versão MCU: %1
• Versão APP: %2

</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="33"/>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>Nova versão de firmware MCU encontrada: %1

</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="35"/>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>Nova versão de firmware APP encontrada: %1

</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="38"/>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>Não há atualizações disponíveis; já tem a versão mais recente</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="60"/>
        <source>Tikora 固件升级</source>
        <translation>Atualização de firmware Tikora</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="61"/>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>A atualizar o firmware do dispositivo WM415 por Wi‑Fi. Não desligue o Wi‑Fi nem a rede do computador.
Durante a atualização:
• Mantenha o dispositivo ligado à corrente e não prima as teclas
• Mantenha o computador em funcionamento, sem suspensão, bloqueio ou hibernação
Sugestão: assegure uma alimentação estável e uma ligação de rede normal para evitar que a atualização seja interrompida.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="72"/>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>Falha ao obter as informações do dispositivo; a atualização foi interrompida</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="99"/>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>A atualização começou. O dispositivo será atualizado e reiniciado automaticamente; aguarde</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="99"/>
        <source>升级启动失败: %1</source>
        <translation>Não foi possível iniciar a atualização: %1</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="112"/>
        <source>网络错误，升级失败: %1</source>
        <translation>Erro de rede; a atualização falhou: %1</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="47"/>
        <source>在线设备</source>
        <translation>Dispositivos online</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="50"/>
        <source>离线设备</source>
        <translation>Dispositivos offline</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deviceview.cpp" line="263"/>
        <source>当前预设为：</source>
        <translation>Perfil atual:</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="179"/>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>Arraste uma ação da direita
e largue-a numa tecla vazia acima.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="180"/>
        <source>选择要配置操作的按键。</source>
        <translation>Selecione a tecla a que pretende atribuir uma ação.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="318"/>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="319"/>
        <source>背景设置</source>
        <translation>Definição de fundo</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_mainform.cpp" line="49"/>
        <source>设备离线</source>
        <translation>Dispositivo offline</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_migration.cpp" line="73"/>
        <source>准备迁移</source>
        <translation>Preparar migração</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_migration.cpp" line="78"/>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>O dispositivo não está ligado, pelo que não é possível sincronizar os seus dados. Ligue o dispositivo.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="52"/>
        <source>添加WiFi设备</source>
        <translation>Adicionar dispositivo Wi-Fi</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="65"/>
        <source>或使用USB连接有线设备</source>
        <translation>ou ligue um dispositivo com fios por USB</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="75"/>
        <source>查看可支持的设备</source>
        <translation>Ver dispositivos suportados</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_profilecreation.cpp" line="44"/>
        <location filename="../tavelodeck/tavelodeck_profilecreation.cpp" line="45"/>
        <source>配置文件</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_profilecreation.cpp" line="53"/>
        <source>新建配置文件</source>
        <translation>Novo perfil</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_profilecreation.cpp" line="55"/>
        <source>编辑配置文件</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="78"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="90"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="125"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="132"/>
        <source>,请检查返回日志</source>
        <translation>; verifique o registo devolvido</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="84"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="113"/>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>Não foram recebidos dados de atualização; verifique o registo devolvido</translation>
    </message>
</context>
<context>
    <name>TikoraStrTranslations</name>
    <message>
        <location filename="../component/tikora/widget/savebutton.cpp" line="14"/>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location filename="../component/tikora/widget/savebutton.cpp" line="25"/>
        <source>授权</source>
        <translation>Autorizar</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="111"/>
        <source>添加WiFi设备</source>
        <translation>Adicionar dispositivo Wi-Fi</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <location filename="../component/widgets/timedprogressdialog.cpp" line="17"/>
        <source>正在加载预设文件...</source>
        <translation>A carregar o perfil...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <location filename="../component/dialog/toastdialogimpl.cpp" line="52"/>
        <source>保存成功</source>
        <translation>Guardado com êxito</translation>
    </message>
    <message>
        <location filename="../component/dialog/toastdialogimpl.cpp" line="56"/>
        <source>删除成功</source>
        <translation>Eliminado com êxito</translation>
    </message>
    <message>
        <location filename="../component/dialog/toastdialogimpl.cpp" line="60"/>
        <source>导入失败</source>
        <translation>Falha na importação</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <location filename="../component/widgets/tourguide.cpp" line="68"/>
        <source>新手引导 %1 / 3</source>
        <translation>Guia de introdução %1 / 3</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <location filename="../src/main/trayicon/trayicon.cpp" line="99"/>
        <source>主界面</source>
        <translation>Janela principal</translation>
    </message>
    <message>
        <location filename="../src/main/trayicon/trayicon.cpp" line="106"/>
        <source>退出</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>TypeControl</name>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="180"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="196"/>
        <source>创建默认预设</source>
        <translation>Criar perfil predefinido</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="196"/>
        <source>创建一个新的自定义预设文件</source>
        <translation>Criar um novo perfil personalizado</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="197"/>
        <source>创建关联预设</source>
        <translation>Criar perfil associado</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="198"/>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>Criar um perfil associado a uma aplicação existente</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="199"/>
        <source>导入本地预设</source>
        <translation>Importar perfil local</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="199"/>
        <source>从电脑本地导入您的预设文件</source>
        <translation>Importar o seu perfil a partir do computador</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <location filename="../component/profileui/typewidget.cpp" line="14"/>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>O nome do perfil não pode estar vazio. Introduza-o novamente</translation>
    </message>
    <message>
        <location filename="../component/profileui/typewidget.cpp" line="16"/>
        <source>该名称已被占用，请重试</source>
        <translation>Este nome já está a ser utilizado. Tente novamente</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="143"/>
        <source>不保存并退出？</source>
        <translation>Sair sem guardar?</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="144"/>
        <source>退出</source>
        <translation>Sair</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="145"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/recentimagespanel.cpp" line="112"/>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="80"/>
        <source>最近使用图片</source>
        <translation>Imagens recentes</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/recentimagespanel.cpp" line="150"/>
        <source>暂无最近使用图片</source>
        <translation>Não há imagens recentes</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilecreatedialog.cpp" line="239"/>
        <source>该应用已有绑定预设</source>
        <translation>Esta aplicação já tem um perfil associado</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilecreatedialog.cpp" line="240"/>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>Já existe um perfil associado a esta aplicação; o novo perfil não será associado automaticamente. Pretende continuar?</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="543"/>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <location filename="../core/platform/micinput/micinputmanager.cpp" line="95"/>
        <source>已离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="113"/>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>Regressar automaticamente à página anterior após concluir uma ação interior</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="134"/>
        <source>唤醒时显示提示文案</source>
        <translation>Mostrar uma mensagem ao ativar</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="194"/>
        <source>提示：</source>
        <translation>Sugestão:</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="195"/>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>Esta funcionalidade aplica automaticamente as configurações pela ordem predefinida e não permite configuração manual</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="101"/>
        <source>点击开始录入键位</source>
        <translation>Clique para começar a gravar teclas</translation>
    </message>
    <message>
        <location filename="../src/main/trayicon/uistrings.cpp" line="5"/>
        <source>麦克风输入：</source>
        <translation>Entrada de microfone:</translation>
    </message>
</context>
<context>
    <name>Ui_SettingDialogClass</name>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="203"/>
        <source>偏好设置</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>通用</source>
        <translation>Geral</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>设备</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>预设文件</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="209"/>
        <source>软件版本：</source>
        <translation>Versão do software:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="210"/>
        <source>检测更新</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="211"/>
        <source>语言设置：</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="212"/>
        <source>开机设置：</source>
        <translation>Arranque:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="213"/>
        <source>开机启动</source>
        <translation>Iniciar com o sistema</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="214"/>
        <source>日志文件：</source>
        <translation>Ficheiro de registo:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="215"/>
        <source>打开日志文件夹</source>
        <translation>Abrir pasta de registos</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="216"/>
        <source>上传日志文件</source>
        <translation>Carregar ficheiro de registo</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="217"/>
        <source>预设设置：</source>
        <translation>Definições de perfil:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="218"/>
        <source>预设切换提示</source>
        <translation>Aviso de mudança de perfil</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="219"/>
        <source>Agent 状态同步：</source>
        <translation>Sincronização do estado do Agent:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="220"/>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que o Tavelo Studio obtenha o estado de trabalho atual do Agent</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="221"/>
        <source>用户协议：</source>
        <translation>Contrato de utilizador:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="222"/>
        <source>隐私政策：</source>
        <translation>Política de privacidade:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="224"/>
        <location filename="../component/widgets/settingdialogform.h" line="225"/>
        <source>点击查看</source>
        <translation>Clique para ver</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="227"/>
        <source>设备命名：</source>
        <translation>Nome do dispositivo:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="228"/>
        <source>亮度：</source>
        <translation>Brilho:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="229"/>
        <source>设备型号：</source>
        <translation>Modelo do dispositivo:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="230"/>
        <location filename="../component/widgets/settingdialogform.h" line="233"/>
        <location filename="../component/widgets/settingdialogform.h" line="235"/>
        <location filename="../component/widgets/settingdialogform.h" line="240"/>
        <location filename="../component/widgets/settingdialogform.h" line="242"/>
        <source>未检测到设备</source>
        <translation>Nenhum dispositivo detetado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="232"/>
        <location filename="../component/widgets/settingdialogform.h" line="239"/>
        <source>序列号：</source>
        <translation>Número de série:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="234"/>
        <location filename="../component/widgets/settingdialogform.h" line="241"/>
        <source>固件版本：</source>
        <translation>Versão do firmware:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="236"/>
        <location filename="../component/widgets/settingdialogform.h" line="243"/>
        <source>更新固件1</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="237"/>
        <source>更新固件</source>
        <translation>Atualizar firmware</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="244"/>
        <source>硬件版本：</source>
        <translation>Versão do hardware:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="245"/>
        <source>触感反馈：</source>
        <translation>Resposta tátil:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="246"/>
        <location filename="../component/widgets/settingdialogform.h" line="273"/>
        <location filename="../component/widgets/settingdialogform.h" line="277"/>
        <source>开启</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="247"/>
        <location filename="../component/widgets/settingdialogform.h" line="253"/>
        <location filename="../component/widgets/settingdialogform.h" line="274"/>
        <location filename="../component/widgets/settingdialogform.h" line="278"/>
        <source>关闭</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="248"/>
        <source>休眠时间：</source>
        <translation>Tempo de suspensão:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="249"/>
        <location filename="../component/widgets/settingdialogform.h" line="262"/>
        <source>1小时</source>
        <translation>1 hora</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="250"/>
        <location filename="../component/widgets/settingdialogform.h" line="263"/>
        <source>2小时</source>
        <translation>2 horas</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="251"/>
        <source>3小时</source>
        <translation>3 horas</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="252"/>
        <source>4小时</source>
        <translation>4 horas</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="254"/>
        <source>灯效模式：</source>
        <translation>Modo de iluminação:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="255"/>
        <source>全亮模式</source>
        <translation>Modo sempre aceso</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="256"/>
        <source>全灭模式</source>
        <translation>Modo sempre apagado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="257"/>
        <source>工作模式</source>
        <translation>Modo de trabalho</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="258"/>
        <source>距离休眠还剩：</source>
        <translation>Tempo até à suspensão:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="259"/>
        <source>5分钟</source>
        <translation>5 minutos</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="260"/>
        <source>15分钟</source>
        <translation>15 minutos</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="261"/>
        <source>30分钟</source>
        <translation>30 minutos</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="264"/>
        <source>从不</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="265"/>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。
需在「通用」页开启 Agent 状态同步。</source>
        <translation>Com o «Modo de trabalho», a iluminação do dispositivo muda com o estado do Agent.
É necessário ativar a sincronização do estado do Agent na página «Geral».</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="266"/>
        <source>灯效亮度：</source>
        <translation>Brilho da iluminação:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="267"/>
        <source>降噪模式：</source>
        <translation>Modo de redução de ruído:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="268"/>
        <source>开</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="269"/>
        <source>关</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="270"/>
        <source>设置屏保</source>
        <translation>Definir proteção de ecrã</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="271"/>
        <source>（分辨率：1220*708）</source>
        <translation>(Resolução: 1220*708)</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="272"/>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>Pop-up de perfis (Beta):</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="275"/>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>Ligado: premir o botão Vista abre o pop-up de perfis, onde pode escolher outro perfil.
Desligado: premir o botão Vista muda diretamente o estilo de pré-visualização da vista.</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="276"/>
        <source>旋钮聚焦：</source>
        <translation>Foco no botão rotativo:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="279"/>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>Ligado: ao usar o botão rotativo, a vista muda para o botão rotativo e volta ao modo anterior 3 segundos depois de parar.
Desligado: usar o botão rotativo não altera o modo da vista.</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="281"/>
        <source>全局字体设置：</source>
        <translation>Definições globais de letra:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="282"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Tecla:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="283"/>
        <source>重置</source>
        <translation>Repor</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="284"/>
        <source>应用2</source>
        <translation>Aplicar</translation>
    </message>
</context>
<context>
    <name>dailIndicator</name>
    <message>
        <location filename="../component/deckboard/ui/ui_dailindicator.h" line="39"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>diallabel</name>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabel.h" line="39"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>main_dial_window</name>
    <message>
        <location filename="../component/deckboard/ui/ui_main_dial_window.h" line="46"/>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>updatedlg</name>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="43"/>
        <source>现在有新版本的 Tavelo Studio!</source>
        <translation>Está disponível uma nova versão do Tavelo Studio!</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="52"/>
        <source>软件更新</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="81"/>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>O Tavelo Studio %1 está disponível. A sua versão atual é a %2.
Pretende instalá-la agora?</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="152"/>
        <location filename="../component/widgets/updatedlg.cpp" line="168"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="152"/>
        <location filename="../component/widgets/updatedlg.cpp" line="207"/>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="206"/>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>A transferência falhou; o endereço da nova versão pode estar incorreto!</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="254"/>
        <source>确定要取消升级吗？</source>
        <translation>Pretende cancelar a atualização?</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="255"/>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>Se cancelar, a aplicação será fechada; a atualização voltará a ser proposta no próximo arranque.</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlgform.h" line="103"/>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlgform.h" line="104"/>
        <location filename="../component/widgets/updatedlgform.h" line="105"/>
        <location filename="../component/widgets/updatedlgform.h" line="106"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlgform.h" line="107"/>
        <source>跳过此版本</source>
        <translation>Ignorar esta versão</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlgform.h" line="108"/>
        <source>稍后提示</source>
        <translation>Lembrar mais tarde</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlgform.h" line="109"/>
        <source>安装更新</source>
        <translation>Instalar atualização</translation>
    </message>
</context>
</TS>
