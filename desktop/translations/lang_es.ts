<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="zh_CN">
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <location filename="../editor/actiondelayeditor.cpp" line="41"/>
        <source>延迟：</source>
        <translation>Retardo:</translation>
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
        <translation>¿Activar la sincronización del estado de Agent?</translation>
    </message>
    <message>
        <location filename="../component/widgets/aiagentstatesyncdialog.cpp" line="8"/>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>Para usar esta función, active la sincronización del estado de Agent</translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <location filename="../component/profileui/applicationwidget.cpp" line="349"/>
        <source>选择应用程序</source>
        <translation>Seleccionar aplicación</translation>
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
        <translation>Este plugin ya no está disponible</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor.cpp" line="423"/>
        <source>网络异常，请稍后重试</source>
        <translation>Error de red. Inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor_icons.cpp" line="118"/>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor_icons.cpp" line="119"/>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Imágenes (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <location filename="../editor/baseeditor_icons.cpp" line="274"/>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>La imagen no cumple los requisitos. Use: ≤%1 píxeles, ≤%2 KB</translation>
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
        <translation>Falta el plugin de esta acción</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="213"/>
        <source>马上查看</source>
        <translation>Ver ahora</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="215"/>
        <source>标题：</source>
        <translation>Título:</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="216"/>
        <source>请输入标题</source>
        <translation>Introduzca un título</translation>
    </message>
    <message>
        <location filename="../editor/baseeditorform.h" line="217"/>
        <source>该设备不支持此插件</source>
        <translation>Este dispositivo no admite este plugin</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <location filename="../component/profileui/basewidget.cpp" line="83"/>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location filename="../component/profileui/basewidget.cpp" line="124"/>
        <source>为%1添加预设文件</source>
        <translation>Añadir perfil para %1</translation>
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
        <translation>El Bluetooth de este ordenador está desactivado. Active el Bluetooth.</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="64"/>
        <source>开启</source>
        <translation>Activar</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="75"/>
        <source>确定是否删除该预设文件？</source>
        <translation>¿Eliminar este perfil?</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="84"/>
        <source>版本升级</source>
        <translation>Actualización de versión</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="85"/>
        <source>有了新版本，快去更新吧~</source>
        <translation>Hay una nueva versión disponible. ¡Actualice ya!</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="91"/>
        <source>加载失败</source>
        <translation>Error al cargar</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="93"/>
        <source>退出并重新打开</source>
        <translation>Salir y volver a abrir</translation>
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
        <translation>Crear</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <location filename="../component/profileui/createwidget.cpp" line="93"/>
        <source>创建默认预设文件</source>
        <translation>Crear perfil predeterminado</translation>
    </message>
    <message>
        <location filename="../component/profileui/createwidget.cpp" line="94"/>
        <source>为%1创建空白预设文件</source>
        <translation>Crear perfil vacío para %1</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="71"/>
        <source>修改图标</source>
        <translation>Cambiar icono</translation>
    </message>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="100"/>
        <source>图标预览</source>
        <translation>Vista previa del icono</translation>
    </message>
    <message>
        <location filename="../component/profileui/customiconwidget.cpp" line="135"/>
        <source>重新上传</source>
        <translation>Volver a subir</translation>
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
        <translation>Imagen</translation>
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
        <translation>Arrastre un plugin aquí…</translation>
    </message>
    <message>
        <location filename="../core/devicecontrol/dinfohelper.cpp" line="33"/>
        <source>插件不支持</source>
        <translation>Plugin no compatible</translation>
    </message>
    <message>
        <location filename="../core/devicecontrol/dinfohelper.cpp" line="33"/>
        <source>插件丢失</source>
        <translation>Falta el plugin</translation>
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
        <translation>Pegar</translation>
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
        <translation>Guía de la operación combinada</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="29"/>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="33"/>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="36"/>
        <source>跳过</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="31"/>
        <source>添加并配置组合操作功能</source>
        <translation>Añadir y configurar la operación combinada</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="32"/>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>Abra Tavelo Studio, arrastre el plugin «Operación combinada» a una tecla vacía del Dial y asigne las funciones de CW (sentido horario) y CCW (sentido antihorario).</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="33"/>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="34"/>
        <source>硬件触发组合操作</source>
        <translation>Activar la operación combinada desde el hardware</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="35"/>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>Mantenga pulsada la tecla asignada y gire el mando en sentido horario para activar el «atajo CW» o en sentido antihorario para activar el «atajo CCW».</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialcomboguidedialog.cpp" line="36"/>
        <source>完成</source>
        <translation>Finalizar</translation>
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
        <translation>Pegar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabelwidget.h" line="46"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_diallabelwidget.h" line="47"/>
        <source>拖动插件到这…</source>
        <translation>Arrastre un plugin aquí…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="42"/>
        <source>按/轻按：</source>
        <translation>Pulsar/tocar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="43"/>
        <source>旋转CW：</source>
        <translation>Girar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="44"/>
        <source>旋转CCW：</source>
        <translation>Girar CCW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="45"/>
        <source>按压旋转CW：</source>
        <translation>Pulsar y girar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/dialsystemhotkeyeditor.cpp" line="46"/>
        <source>按压旋转CCW：</source>
        <translation>Pulsar y girar CCW:</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="17"/>
        <location filename="../component/profileui/edittextdialog.cpp" line="22"/>
        <source>保存您的预设文件</source>
        <translation>Guardar su perfil</translation>
    </message>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="32"/>
        <location filename="../component/profileui/edittextdialog.cpp" line="75"/>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>Máximo 20 caracteres; se ha superado el límite</translation>
    </message>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="42"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/profileui/edittextdialog.cpp" line="43"/>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <location filename="../component/account/error.cpp" line="16"/>
        <source>网络异常，请稍后重试</source>
        <translation>Error de red. Inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="17"/>
        <source>用户名或密码错误</source>
        <translation>Nombre de usuario o contraseña incorrectos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="18"/>
        <source>验证码不正确</source>
        <translation>Código de verificación incorrecto</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="19"/>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>Este correo electrónico no está registrado. Regístrese primero</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="20"/>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>Este número de móvil no está registrado. Regístrese primero</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="21"/>
        <source>您的手机号码已被注册过</source>
        <translation>Este número de móvil ya está registrado</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="22"/>
        <source>您的邮箱已被注册过</source>
        <translation>Este correo electrónico ya está registrado</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="23"/>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>Formato de número de móvil no válido. Introduzca un número de 11 dígitos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="24"/>
        <source>邮箱格式输入不正确</source>
        <translation>Formato de correo electrónico no válido</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="25"/>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>Formato del código de verificación no válido. Introduzca un código de 6 dígitos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="26"/>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>Formato de contraseña no válido: combine letras, números y símbolos</translation>
    </message>
    <message>
        <location filename="../component/account/error.cpp" line="39"/>
        <source>未知错误码: %1</source>
        <translation>Código de error desconocido: %1</translation>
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
        <translation>Alinear abajo</translation>
    </message>
    <message>
        <location filename="../component/widgets/fonteditorform.h" line="111"/>
        <source>居中对齐</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <location filename="../component/widgets/fonteditorform.h" line="112"/>
        <source>顶部对齐</source>
        <translation>Alinear arriba</translation>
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
        <translation>Eliminar paquete de iconos</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="84"/>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>¿Eliminar el paquete de iconos «%1»?</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="103"/>
        <source>图标库</source>
        <translation>Biblioteca de iconos</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="144"/>
        <source>搜索图标</source>
        <translation>Buscar iconos</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="390"/>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="434"/>
        <source>正在加载图标</source>
        <translation>Cargando iconos</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="581"/>
        <source>未找到内容</source>
        <translation>No se encontraron resultados</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/iconlibrarywindow.cpp" line="585"/>
        <source>获取图标包</source>
        <translation>Obtener paquetes de iconos</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="48"/>
        <source>重命名你的预设文件</source>
        <translation>Cambiar el nombre del perfil</translation>
    </message>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="48"/>
        <source>保存您的预设文件</source>
        <translation>Guardar su perfil</translation>
    </message>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="49"/>
        <source>请输入预设名</source>
        <translation>Introduzca el nombre del perfil</translation>
    </message>
    <message>
        <location filename="../component/dialog/inputdialogimpl.cpp" line="52"/>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>Máximo 40 caracteres; se ha superado el límite</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="46"/>
        <source>双击可换图标，支持多种格式</source>
        <translation>Haga doble clic para cambiar el icono (admite varios formatos)</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="72"/>
        <source>图标</source>
        <translation>Icono</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="81"/>
        <source>选择本地文件</source>
        <translation>Seleccionar archivo local</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="82"/>
        <source>打开图标库</source>
        <translation>Abrir biblioteca de iconos</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeanbuttoneditor.cpp" line="83"/>
        <source>重置为默认</source>
        <translation>Restablecer predeterminado</translation>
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
        <translation>Pegar</translation>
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
        <translation>Pegar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="99"/>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="100"/>
        <source>移至文件夹</source>
        <translation>Mover a carpeta</translation>
    </message>
    <message>
        <location filename="../component/deckboard/ui/ui_itembeanview.h" line="101"/>
        <source>移至多项操作</source>
        <translation>Mover a multiacción</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <location filename="../component/widgets/menuitemwidget.cpp" line="93"/>
        <source>已连接</source>
        <translation>Conectado</translation>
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
        <translation>Pegar</translation>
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
        <translation>Arrastre una acción desde la derecha y suéltela aquí.</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="91"/>
        <source>内容：</source>
        <translation>Contenido:</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="93"/>
        <source>个操作</source>
        <translation>acciones</translation>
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
        <translation>Tavelo Studio necesita acceso a las funciones de accesibilidad para activar los atajos de teclado.</translation>
    </message>
    <message>
        <location filename="../editor/openaccessibilitywidgetform.h" line="62"/>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferencias del Sistema</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <location filename="../editor/editorform.cpp" line="133"/>
        <source>应用/文件：</source>
        <translation>Aplicación/archivo:</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <location filename="../component/playsettingsmenu2/playsettingsmenu.cpp" line="53"/>
        <source>玩法设置</source>
        <translation>Ajustes rápidos</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <location filename="../component/playsettingsmenu2/playsettingsmenuv2.cpp" line="46"/>
        <source>玩法设置</source>
        <translation>Ajustes rápidos</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <location filename="../core/plugin/pluginjsmanager_commands.cpp" line="325"/>
        <source>Select File</source>
        <translation>Seleccionar archivo</translation>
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
        <translation>Mando giratorio</translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="129"/>
        <source>应用</source>
        <translation>Aplicación</translation>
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
        <translation>Seleccionar plugin</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="159"/>
        <source>添加</source>
        <translation>Añadir</translation>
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
        <translation>Modo de depuración</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="173"/>
        <source>加载</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="197"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="391"/>
        <source>重新加载插件</source>
        <translation>Recargar plugin</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="198"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="400"/>
        <location filename="../component/widgets/pluginwidget.cpp" line="404"/>
        <source>查看日志</source>
        <translation>Ver registro</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="366"/>
        <source>删除选中的插件：%1？</source>
        <translation>¿Eliminar el plugin seleccionado: %1?</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="391"/>
        <source>插件重新加载失败</source>
        <translation>Error al recargar el plugin</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="400"/>
        <source>请先开启调试模式</source>
        <translation>Active primero el modo de depuración</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="404"/>
        <source>未找到该插件的日志文件</source>
        <translation>No se encontró el archivo de registro de este plugin</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="425"/>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>Para activar el modo de depuración hay que reiniciar la aplicación. ¿Reiniciar ahora?</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="425"/>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>Para desactivar el modo de depuración hay que reiniciar la aplicación. ¿Reiniciar ahora?</translation>
    </message>
    <message>
        <location filename="../component/widgets/pluginwidget.cpp" line="456"/>
        <source>重启程序失败</source>
        <translation>Error al reiniciar la aplicación</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <location filename="../component/widgets/productcardwidget.cpp" line="90"/>
        <source>立即查看</source>
        <translation>Ver ahora</translation>
    </message>
</context>
<context>
    <name>ProfileCompenent</name>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="94"/>
        <source>文件名称</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilelistwidget.cpp" line="111"/>
        <source>重命名</source>
        <translation>Cambiar nombre</translation>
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
        <translation>Cambiar icono</translation>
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
        <translation>-copia</translation>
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
        <translation>Cambiar nombre</translation>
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
        <translation>¿Eliminar %1?</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget.cpp" line="428"/>
        <source>删除选中的%1个预设文件？</source>
        <translation>¿Eliminar los %1 perfiles seleccionados?</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="48"/>
        <source>无</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="117"/>
        <source>其它...</source>
        <translation>Otra...</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="156"/>
        <source>选择应用</source>
        <translation>Seleccionar aplicación</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="157"/>
        <source>Application (*.app)</source>
        <translation>Aplicación (*.app)</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="165"/>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>Ya existe un perfil asociado a esta aplicación. Seleccione otra</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="234"/>
        <source>默认预设文件</source>
        <translation>Perfil predeterminado</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="239"/>
        <source>您已将预设文件</source>
        <translation>Ha establecido el perfil</translation>
    </message>
    <message>
        <location filename="../component/widgets/profilewidget_app.cpp" line="240"/>
        <source>设为默认预设文件</source>
        <translation>como perfil predeterminado</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="177"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="180"/>
        <source>应用程序</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="181"/>
        <source>将此文件设置为默认预设文件</source>
        <translation>Establecer este perfil como predeterminado</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="182"/>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>Si no ha configurado un perfil para una aplicación concreta, se mostrará este perfil.</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="185"/>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>Seleccione un perfil en la lista de la izquierda</translation>
    </message>
    <message>
        <location filename="../component/widgets/ui/mac/ui_profilewidget.h" line="186"/>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;Tutorial de configuración&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <location filename="../component/dialog/progressdialogimpl.cpp" line="30"/>
        <source>下载</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <location filename="../component/dialog/progressdialogimpl.cpp" line="31"/>
        <source>Tavelo Studio软件更新中</source>
        <translation>Actualizando Tavelo Studio</translation>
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
        <translation>Pegar</translation>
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
        <translation>Deshacer</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="142"/>
        <source>重做</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="144"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="146"/>
        <source>粘贴</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="148"/>
        <source>播放/暂停</source>
        <translation>Reproducir/pausa</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="150"/>
        <source>下一曲</source>
        <translation>Pista siguiente</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="152"/>
        <source>上一曲</source>
        <translation>Pista anterior</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="154"/>
        <source>音量+</source>
        <translation>Volumen+</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="156"/>
        <source>音量-</source>
        <translation>Volumen-</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="158"/>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="160"/>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <location filename="../common/keys/keyfunctions.cpp" line="165"/>
        <source>未知功能</source>
        <translation>Función desconocida</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <location filename="../component/widgets/settingdialog.cpp" line="161"/>
        <source>正在上传...</source>
        <translation>Subiendo...</translation>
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
        <translation>Distinguir modificadores izquierdo/derecho</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="27"/>
        <source>修饰键-仅热键</source>
        <translation>Teclas modificadoras (solo atajos)</translation>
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
        <translation>Otras</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="52"/>
        <source>正在观察键入的按键</source>
        <translation>Detectando las teclas pulsadas</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="57"/>
        <source>请输入热键进行匹配</source>
        <translation>Introduzca el atajo que desea asignar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="62"/>
        <source>屏幕亮度+</source>
        <translation>Brillo de pantalla+</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="67"/>
        <source>屏幕亮度-</source>
        <translation>Brillo de pantalla-</translation>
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
        <translation>Flecha izquierda</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="92"/>
        <source>右方向</source>
        <translation>Flecha derecha</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="97"/>
        <source>上方向</source>
        <translation>Flecha arriba</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="102"/>
        <source>下方向</source>
        <translation>Flecha abajo</translation>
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
        <translation>Espacio</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="137"/>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="142"/>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="147"/>
        <source>回车</source>
        <translation>Intro</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="152"/>
        <source>Return</source>
        <translation>Intro</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="157"/>
        <source>退格</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="162"/>
        <source>Backspace</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="167"/>
        <source>Home1</source>
        <translation>Inicio</translation>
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
        <translation>Ayuda</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="192"/>
        <source>Help</source>
        <translation>Ayuda</translation>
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
        <translation>Impresora</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="217"/>
        <source>执行</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="222"/>
        <source>选择</source>
        <translation>Seleccionar</translation>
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
        <translation>Intro</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="397"/>
        <source>NumPad Enter</source>
        <translation>Intro</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="402"/>
        <source>NumPad 清除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="407"/>
        <source>NumPad Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="412"/>
        <source>鼠标左键</source>
        <translation>Botón izquierdo del ratón</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="417"/>
        <source>鼠标中键</source>
        <translation>Botón central del ratón</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="422"/>
        <source>鼠标右键</source>
        <translation>Botón derecho del ratón</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="427"/>
        <source>鼠标滚轮上</source>
        <translation>Rueda del ratón arriba</translation>
    </message>
    <message>
        <location filename="../common/keys/keystrings.cpp" line="432"/>
        <source>鼠标滚轮下</source>
        <translation>Rueda del ratón abajo</translation>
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
        <translation>¿Desea reemplazar esta acción?</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeancommonutils.cpp" line="154"/>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeancommonutils.cpp" line="155"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../core/itembean/itembeancommonutils.cpp" line="157"/>
        <source>不再询问.</source>
        <translation>No volver a preguntar</translation>
    </message>
    <message>
        <location filename="../core/itembean/neighbours/pluginactionparameter.cpp" line="61"/>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <location filename="../core/itembean/neighbours/pluginactionparameter.cpp" line="68"/>
        <source>背景设置</source>
        <translation>Ajuste de fondo</translation>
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
        <translation>Ajustar al ancho</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="108"/>
        <source>高度对齐</source>
        <translation>Ajustar al alto</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="111"/>
        <source>重置图像</source>
        <translation>Restablecer imagen</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="132"/>
        <source>本地图像</source>
        <translation>Imagen local</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="137"/>
        <source>设置图像</source>
        <translation>Establecer imagen</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="143"/>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="199"/>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="209"/>
        <source>无法读取该图像文件。</source>
        <translation>No se puede leer este archivo de imagen.</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="223"/>
        <source>屏保图像保存失败。</source>
        <translation>Error al guardar la imagen del salvapantallas.</translation>
    </message>
    <message>
        <location filename="../component/widgets/screensaverdlg.cpp" line="229"/>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>El salvapantallas se ha configurado y se mostrará automáticamente al bloquear el ordenador.</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <location filename="../component/profileui/applicationwidget.cpp" line="193"/>
        <source>搜索应用程序</source>
        <translation>Buscar aplicaciones</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <location filename="../component/widgets/settingdialog.cpp" line="91"/>
        <source>偏好设置</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="50"/>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="61"/>
        <source>开启中，请稍等…</source>
        <translation>Activando, espere…</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="72"/>
        <source>关闭中，请稍等…</source>
        <translation>Desactivando, espere…</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="85"/>
        <source>请求超时</source>
        <translation>La solicitud ha superado el tiempo de espera</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="115"/>
        <source>已开启 Agent 状态同步</source>
        <translation>Sincronización del estado de Agent activada</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="121"/>
        <source>Agent 状态同步开启失败</source>
        <translation>Error al activar la sincronización del estado de Agent</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_agentsync.cpp" line="121"/>
        <source>Agent 状态同步关闭失败</source>
        <translation>Error al desactivar la sincronización del estado de Agent</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="509"/>
        <location filename="../component/widgets/settingdialog_device.cpp" line="518"/>
        <source>更新固件</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="512"/>
        <source>下载中</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="537"/>
        <source>请先断开再删除</source>
        <translation>Desconecte el dispositivo antes de eliminarlo</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="544"/>
        <source>是否要删除此设备？</source>
        <translation>¿Desea eliminar este dispositivo?</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="545"/>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Se eliminarán los perfiles asociados al dispositivo.</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <location filename="../component/widgets/settingdialog.cpp" line="161"/>
        <source>上传日志文件</source>
        <translation>Subir archivo de registro</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <location filename="../component/settings/settingsscreensaverdialog.cpp" line="216"/>
        <source>无法读取该图片</source>
        <translation>No se puede leer esta imagen</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsscreensaverdialog.cpp" line="233"/>
        <source>图片保存失败，请重试</source>
        <translation>Error al guardar la imagen. Inténtelo de nuevo</translation>
    </message>
</context>
<context>
    <name>SettingsStrings</name>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="16"/>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="21"/>
        <source>设备</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="26"/>
        <source>预设</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="31"/>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="36"/>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="41"/>
        <source>软件版本</source>
        <translation>Versión del software</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="46"/>
        <source>检测更新</source>
        <translation>Buscar actualizaciones</translation>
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
        <translation>Iniciar con el sistema</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="101"/>
        <source>日志文件</source>
        <translation>Archivo de registro</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="106"/>
        <source>查看日志</source>
        <translation>Ver registro</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="111"/>
        <source>上传日志</source>
        <translation>Subir registro</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="116"/>
        <source>正在上传...</source>
        <translation>Subiendo...</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="121"/>
        <source>预设切换提示</source>
        <translation>Aviso de cambio de perfil</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="126"/>
        <source>隐藏菜单栏图标</source>
        <translation>Ocultar icono de la barra de menús</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="131"/>
        <source>Agent 状态同步</source>
        <translation>Sincronización del estado de Agent</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="136"/>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que Tavelo Studio obtenga el estado de trabajo actual de Agent</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="141"/>
        <source>麦克风输入</source>
        <translation>Entrada de micrófono</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="146"/>
        <source>点击选择</source>
        <translation>Haga clic para seleccionar</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="151"/>
        <source>效果预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="156"/>
        <source>恢复默认</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="161"/>
        <source>按键标题</source>
        <translation>Título de la tecla</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="166"/>
        <source>字号大小</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="171"/>
        <source>字体颜色</source>
        <translation>Color de fuente</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="176"/>
        <source>标题位置</source>
        <translation>Posición del título</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="181"/>
        <source>用户协议</source>
        <translation>Acuerdo de usuario</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="186"/>
        <source>隐私政策</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="191"/>
        <source>点击查看</source>
        <translation>Haga clic para ver</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="196"/>
        <source>设备命名</source>
        <translation>Nombre del dispositivo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="201"/>
        <source>设备型号</source>
        <translation>Modelo del dispositivo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="206"/>
        <source>序列号</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="211"/>
        <source>TX 序列号</source>
        <translation>Número de serie TX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="216"/>
        <source>TX1 序列号</source>
        <translation>Número de serie TX1</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="221"/>
        <source>TX2 序列号</source>
        <translation>Número de serie TX2</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="226"/>
        <source>RX 序列号</source>
        <translation>Número de serie RX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="231"/>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="236"/>
        <source>TX 固件版本</source>
        <translation>Versión del firmware TX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="241"/>
        <source>RX 固件版本</source>
        <translation>Versión del firmware RX</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="246"/>
        <source>固件升级</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="251"/>
        <source>固件版本</source>
        <translation>Versión del firmware</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="256"/>
        <source>硬件版本</source>
        <translation>Versión del hardware</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="261"/>
        <source>更新可用</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="266"/>
        <source>设备管理</source>
        <translation>Gestión de dispositivos</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="271"/>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="276"/>
        <source>未检测到设备</source>
        <translation>No se ha detectado ningún dispositivo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="286"/>
        <source>亮度</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="291"/>
        <source>屏保</source>
        <translation>Salvapantallas</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="296"/>
        <source>设置屏保</source>
        <translation>Configurar salvapantallas</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="301"/>
        <source>显示按键 / 隐藏按键</source>
        <translation>Mostrar teclas / Ocultar teclas</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="306"/>
        <source>高度对齐</source>
        <translation>Ajustar al alto</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="311"/>
        <source>宽度对齐</source>
        <translation>Ajustar al ancho</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="316"/>
        <source>重置图像</source>
        <translation>Restablecer imagen</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="321"/>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="326"/>
        <source>选择图片</source>
        <translation>Seleccionar imagen</translation>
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
        <translation>Imágenes (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="346"/>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>El salvapantallas se ha configurado y se mostrará automáticamente al bloquear el ordenador.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="351"/>
        <source>分辨率：1220*708</source>
        <translation>Resolución: 1220*708</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="356"/>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="361"/>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>Función POP de la vista (Beta)</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="366"/>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>Activado: al pulsar el botón Vista se abre la ventana emergente de perfiles.
Desactivado: al pulsar el botón Vista se cambia el estilo de la vista.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="371"/>
        <source>旋钮操作预览</source>
        <translation>Vista previa de la acción del mando</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="376"/>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>Al usar el mando, la vista muestra su función durante 3 segundos.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="381"/>
        <source>自动待机</source>
        <translation>Reposo automático</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="387"/>
        <source>关闭</source>
        <translation>Desactivado</translation>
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
        <translation>Apagado automático</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="411"/>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>El dispositivo se apaga automáticamente tras 1 hora de inactividad</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="416"/>
        <source>降噪模式</source>
        <translation>Modo de reducción de ruido</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="421"/>
        <source>原声</source>
        <translation>Sonido original</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="426"/>
        <source>普通降噪</source>
        <translation>Reducción de ruido normal</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="431"/>
        <source>AI降噪</source>
        <translation>Reducción de ruido con IA</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="436"/>
        <source>触感反馈</source>
        <translation>Respuesta háptica</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="441"/>
        <source>灯效模式</source>
        <translation>Modo de iluminación</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="446"/>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>En «Modo de trabajo», la iluminación del dispositivo cambia según el estado de Agent. Debe activar la sincronización del estado de Agent en la página «General».</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="451"/>
        <source>全亮模式</source>
        <translation>Modo siempre encendido</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="456"/>
        <source>全灭模式</source>
        <translation>Modo siempre apagado</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="461"/>
        <source>工作模式</source>
        <translation>Modo de trabajo</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="466"/>
        <source>灯效亮度</source>
        <translation>Brillo de la iluminación</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="471"/>
        <source>未安装 Agent</source>
        <translation>Agent no instalado</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="476"/>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>No se ha detectado Agent. Instale Agent antes de activar esta función.</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="481"/>
        <source>请求超时</source>
        <translation>La solicitud ha superado el tiempo de espera</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="486"/>
        <source>Agent 状态同步开启失败</source>
        <translation>Error al activar la sincronización del estado de Agent</translation>
    </message>
    <message>
        <location filename="../component/settings/settingsstrings.cpp" line="491"/>
        <source>Agent 状态同步关闭失败</source>
        <translation>Error al desactivar la sincronización del estado de Agent</translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="62"/>
        <source>文件：</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="69"/>
        <source>选择文件...</source>
        <translation>Seleccionar archivo...</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="76"/>
        <source>操作：</source>
        <translation>Acción:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="78"/>
        <source>播放/停止</source>
        <translation>Reproducir/detener</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="78"/>
        <source>播放/重启</source>
        <translation>Reproducir/reiniciar</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>无淡入淡出</source>
        <translation>Sin fundido</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>淡入</source>
        <translation>Fundido de entrada</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>淡出</source>
        <translation>Fundido de salida</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="80"/>
        <source>淡入淡出</source>
        <translation>Fundido de entrada y salida</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="90"/>
        <source>音量：</source>
        <translation>Volumen:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="98"/>
        <source>输出设备：</source>
        <translation>Dispositivo de salida:</translation>
    </message>
    <message>
        <location filename="../editor/soundplayeditor.cpp" line="126"/>
        <source>默认</source>
        <translation>Predeterminado</translation>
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
        <translation>Forzar salida</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemdialcomboeditor.cpp" line="31"/>
        <source>旋转CW：</source>
        <translation>Girar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemdialcomboeditor.cpp" line="49"/>
        <source>旋转CCW：</source>
        <translation>Girar CCW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemdialcomboeditor.cpp" line="60"/>
        <source>查看引导</source>
        <translation>Ver guía</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <location filename="../src/main/editor/keyhotkeyformeditor.cpp" line="27"/>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>Tavelo Studio necesita acceso a las funciones de accesibilidad para activar los atajos de teclado.</translation>
    </message>
    <message>
        <location filename="../src/main/editor/keyhotkeyformeditor.cpp" line="32"/>
        <source>打开系统偏好设置</source>
        <translation>Abrir Preferencias del Sistema</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemhotkeyeditor.cpp" line="15"/>
        <source>热键：</source>
        <translation>Atajo:</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemhotkeyswitcheditor.cpp" line="15"/>
        <source>热键1：</source>
        <translation>Atajo 1:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemhotkeyswitcheditor.cpp" line="18"/>
        <source>热键2：</source>
        <translation>Atajo 2:</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="15"/>
        <source>按/轻按：</source>
        <translation>Pulsar/tocar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="16"/>
        <source>旋转CW：</source>
        <translation>Girar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="17"/>
        <source>旋转CCW：</source>
        <translation>Girar CCW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="18"/>
        <source>按压旋转CW：</source>
        <translation>Pulsar y girar CW:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobhotkeyeditor.cpp" line="19"/>
        <source>按压旋转CCW：</source>
        <translation>Pulsar y girar CCW:</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="25"/>
        <source>按/轻按：</source>
        <translation>Pulsar/tocar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="36"/>
        <source>旋转：</source>
        <translation>Girar:</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="42"/>
        <source>上一曲/下一曲</source>
        <translation>Pista anterior/siguiente</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemknobmediaeditor.cpp" line="43"/>
        <source>音量-/音量+</source>
        <translation>Volumen-/Volumen+</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="148"/>
        <source>上一曲</source>
        <translation>Pista anterior</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="149"/>
        <source>播放/暂停</source>
        <translation>Reproducir/pausa</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="150"/>
        <source>下一曲</source>
        <translation>Pista siguiente</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="151"/>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="152"/>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="153"/>
        <source>音量加</source>
        <translation>Subir volumen</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="154"/>
        <source>音量减</source>
        <translation>Bajar volumen</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemmultimediaeditor.cpp" line="21"/>
        <source>热键：</source>
        <translation>Atajo:</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <location filename="../editor/systemopeneditor.cpp" line="12"/>
        <source>所有文件 (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <location filename="../editor/systemopeneditor.cpp" line="19"/>
        <source>选择文件…</source>
        <translation>Seleccionar archivo…</translation>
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
        <translation>Imágenes (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="38"/>
        <source>表盘时间</source>
        <translation>Reloj analógico</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="39"/>
        <source>日期时间星期</source>
        <translation>Fecha, hora y día de la semana</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="40"/>
        <source>时间星期</source>
        <translation>Hora y día de la semana</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="41"/>
        <source>时间日期</source>
        <translation>Hora y fecha</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="42"/>
        <source>时间</source>
        <translation>Hora</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="44"/>
        <source>纯背景</source>
        <translation>Solo fondo</translation>
    </message>
    <message>
        <location filename="../editor/systemsmallwindowseditor.cpp" line="45"/>
        <source>旋钮</source>
        <translation>Mando giratorio</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="72"/>
        <source>从剪切板粘贴</source>
        <translation>Pegar desde el portapapeles</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="72"/>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Pega el texto en la aplicación actual</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="73"/>
        <source>模拟输入</source>
        <translation>Simular escritura</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="73"/>
        <source>让文本像手动输入一样出现</source>
        <translation>El texto aparece como si se escribiera a mano</translation>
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
        <translation>Pulsar «Intro» después de enviar el texto</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="48"/>
        <source>文本模式</source>
        <translation>Modo de texto</translation>
    </message>
    <message>
        <location filename="../src/main/editor/systemtexteditor.cpp" line="63"/>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Pega el texto en la aplicación actual</translation>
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
        <translation>Navegador predeterminado del sistema</translation>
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
        <translation>Conectado</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessories.cpp" line="87"/>
        <location filename="../tavelodeck/tavelodeck_deskclock.cpp" line="115"/>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="100"/>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="110"/>
        <location filename="../tavelodeck/tavelodeck_deviceview.cpp" line="302"/>
        <source>未连接</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="159"/>
        <source>更新固件</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="160"/>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>Actualizando el firmware Bluetooth del dispositivo. No desactive el Bluetooth.
Durante la actualización:
• No deje que el ordenador entre en reposo ni se bloquee
• No pulse las teclas del dispositivo
Consejo: asegúrese de que la batería tiene carga suficiente y de que la conexión entre el dispositivo y el ordenador es estable.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="198"/>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="214"/>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="219"/>
        <source>固件升级成功！</source>
        <translation>¡Firmware actualizado correctamente!</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="202"/>
        <source>重启中，请等待</source>
        <translation>Reiniciando, espere</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="206"/>
        <source>升级失败 error: %1</source>
        <translation>La actualización ha fallado. Error: %1</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryfirmware.cpp" line="221"/>
        <source>设备已断开连接，升级已取消。</source>
        <translation>El dispositivo se ha desconectado; la actualización se ha cancelado.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_accessoryparams.cpp" line="186"/>
        <source>未检测到设备</source>
        <translation>No se ha detectado ningún dispositivo</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="105"/>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="50"/>
        <source>添加蓝牙设备</source>
        <translation>Añadir dispositivo Bluetooth</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="121"/>
        <source>请打开蓝牙并在系统设置中配对设备</source>
        <translation>Active el Bluetooth y empareje el dispositivo en los ajustes del sistema</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="122"/>
        <source>蓝牙设置</source>
        <translation>Ajustes de Bluetooth</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="169"/>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>Para buscar dispositivos Wi-Fi se necesita el permiso de ubicación. Actívelo en los ajustes del sistema</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_adddevice.cpp" line="169"/>
        <source>前往设置</source>
        <translation>Ir a los ajustes</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_boarditems.cpp" line="110"/>
        <source>Random Action</source>
        <translation>Acción aleatoria</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_boarditems.cpp" line="110"/>
        <source>Multi Action</source>
        <translation>Multiacción</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="75"/>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>¡Reinicie la aplicación para completar el cambio de idioma!</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="192"/>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="218"/>
        <source>账户</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="194"/>
        <source>登录</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="195"/>
        <source>注册</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_commands.cpp" line="196"/>
        <source>退出登录</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="24"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="97"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="105"/>
        <source>已是最新版本，不需要更新</source>
        <translation>Ya tiene la versión más reciente; no es necesario actualizar</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="31"/>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>Nuevo firmware disponible:
• Versión MCU: %1
• Versión APP: %2

</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="33"/>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>Nueva versión de firmware MCU disponible: %1

</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="35"/>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>Nueva versión de firmware APP disponible: %1

</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="38"/>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>No hay actualizaciones disponibles; ya tiene la versión más reciente</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="60"/>
        <source>Tikora 固件升级</source>
        <translation>Actualización de firmware de Tikora</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="61"/>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>Actualizando el firmware del dispositivo WM415 por Wi‑Fi. No desconecte el Wi‑Fi ni la red del ordenador.
Durante la actualización:
• Mantenga el dispositivo encendido y no pulse sus teclas
• Mantenga el ordenador en funcionamiento, sin reposo, bloqueo ni hibernación
Consejo: asegúrese de que la alimentación del dispositivo es estable y la conexión de red funciona para evitar que se interrumpa la actualización.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="72"/>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>Error al obtener la información del dispositivo; se ha detenido la actualización</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="99"/>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>La actualización ha comenzado. El dispositivo se actualizará y se reiniciará automáticamente; espere, por favor</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="99"/>
        <source>升级启动失败: %1</source>
        <translation>No se pudo iniciar la actualización: %1</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deskclockfirmware.cpp" line="112"/>
        <source>网络错误，升级失败: %1</source>
        <translation>Error de red; la actualización ha fallado: %1</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="47"/>
        <source>在线设备</source>
        <translation>Dispositivos en línea</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_devicelist.cpp" line="50"/>
        <source>离线设备</source>
        <translation>Dispositivos sin conexión</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_deviceview.cpp" line="263"/>
        <source>当前预设为：</source>
        <translation>Perfil actual:</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="179"/>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>Arrastre una acción desde la derecha
y suéltela en una tecla vacía de arriba.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="180"/>
        <source>选择要配置操作的按键。</source>
        <translation>Seleccione la tecla a la que desea asignar una acción.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="318"/>
        <source>视窗</source>
        <translation>Vista</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_editors.cpp" line="319"/>
        <source>背景设置</source>
        <translation>Ajuste de fondo</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_mainform.cpp" line="49"/>
        <source>设备离线</source>
        <translation>Dispositivo sin conexión</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_migration.cpp" line="73"/>
        <source>准备迁移</source>
        <translation>Preparar migración</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_migration.cpp" line="78"/>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>El dispositivo no está conectado y no se pueden sincronizar sus datos. Conecte el dispositivo.</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="52"/>
        <source>添加WiFi设备</source>
        <translation>Añadir dispositivo Wi-Fi</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="65"/>
        <source>或使用USB连接有线设备</source>
        <translation>o conecte un dispositivo por cable USB</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_panels.cpp" line="75"/>
        <source>查看可支持的设备</source>
        <translation>Ver dispositivos compatibles</translation>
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
        <translation>Nuevo perfil</translation>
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
        <translation>; compruebe el registro devuelto</translation>
    </message>
    <message>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="84"/>
        <location filename="../tavelodeck/tavelodeck_updates.cpp" line="113"/>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>No se recibieron datos de actualización; compruebe el registro devuelto</translation>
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
        <translation>Añadir dispositivo Wi-Fi</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <location filename="../component/widgets/timedprogressdialog.cpp" line="17"/>
        <source>正在加载预设文件...</source>
        <translation>Cargando el perfil...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <location filename="../component/dialog/toastdialogimpl.cpp" line="52"/>
        <source>保存成功</source>
        <translation>Guardado correctamente</translation>
    </message>
    <message>
        <location filename="../component/dialog/toastdialogimpl.cpp" line="56"/>
        <source>删除成功</source>
        <translation>Eliminado correctamente</translation>
    </message>
    <message>
        <location filename="../component/dialog/toastdialogimpl.cpp" line="60"/>
        <source>导入失败</source>
        <translation>Error al importar</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <location filename="../component/widgets/tourguide.cpp" line="68"/>
        <source>新手引导 %1 / 3</source>
        <translation>Guía de inicio %1 / 3</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <location filename="../src/main/trayicon/trayicon.cpp" line="99"/>
        <source>主界面</source>
        <translation>Ventana principal</translation>
    </message>
    <message>
        <location filename="../src/main/trayicon/trayicon.cpp" line="106"/>
        <source>退出</source>
        <translation>Salir</translation>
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
        <translation>Crear perfil predeterminado</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="196"/>
        <source>创建一个新的自定义预设文件</source>
        <translation>Crear un nuevo perfil personalizado</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="197"/>
        <source>创建关联预设</source>
        <translation>Crear perfil asociado</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="198"/>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>Crear un perfil asociado a una aplicación existente</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="199"/>
        <source>导入本地预设</source>
        <translation>Importar perfil local</translation>
    </message>
    <message>
        <location filename="../component/profileui/typecontrol.cpp" line="199"/>
        <source>从电脑本地导入您的预设文件</source>
        <translation>Importar su perfil desde el ordenador</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <location filename="../component/profileui/typewidget.cpp" line="14"/>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>El nombre del perfil no puede estar vacío. Vuelva a introducirlo</translation>
    </message>
    <message>
        <location filename="../component/profileui/typewidget.cpp" line="16"/>
        <source>该名称已被占用，请重试</source>
        <translation>Este nombre ya está en uso. Inténtelo de nuevo</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="143"/>
        <source>不保存并退出？</source>
        <translation>¿Salir sin guardar?</translation>
    </message>
    <message>
        <location filename="../component/dialog/confirmdialogimpl.cpp" line="144"/>
        <source>退出</source>
        <translation>Salir</translation>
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
        <translation>Imágenes recientes</translation>
    </message>
    <message>
        <location filename="../component/IconLibrary/recentimagespanel.cpp" line="150"/>
        <source>暂无最近使用图片</source>
        <translation>No hay imágenes recientes</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilecreatedialog.cpp" line="239"/>
        <source>该应用已有绑定预设</source>
        <translation>Esta aplicación ya tiene un perfil asociado</translation>
    </message>
    <message>
        <location filename="../component/profileui/profilecreatedialog.cpp" line="240"/>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>Ya hay un perfil asociado a esta aplicación; el nuevo perfil no se asociará automáticamente. ¿Desea continuar?</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialog_device.cpp" line="543"/>
        <source>删除设备</source>
        <translation>Eliminar dispositivo</translation>
    </message>
    <message>
        <location filename="../core/platform/micinput/micinputmanager.cpp" line="95"/>
        <source>已离线</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="113"/>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>Volver automáticamente a la página anterior tras completar una acción interior</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="134"/>
        <source>唤醒时显示提示文案</source>
        <translation>Mostrar un mensaje al activar</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="194"/>
        <source>提示：</source>
        <translation>Consejo:</translation>
    </message>
    <message>
        <location filename="../editor/multiandchildactioneditor.cpp" line="195"/>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>Esta función aplica automáticamente las configuraciones en el orden predefinido y no admite configuración manual</translation>
    </message>
    <message>
        <location filename="../src/main/editor/editorformkit.cpp" line="101"/>
        <source>点击开始录入键位</source>
        <translation>Haga clic para empezar a grabar teclas</translation>
    </message>
    <message>
        <location filename="../src/main/trayicon/uistrings.cpp" line="5"/>
        <source>麦克风输入：</source>
        <translation>Entrada de micrófono:</translation>
    </message>
</context>
<context>
    <name>Ui_SettingDialogClass</name>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="203"/>
        <source>偏好设置</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>设备</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>预设文件</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="204"/>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="209"/>
        <source>软件版本：</source>
        <translation>Versión del software:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="210"/>
        <source>检测更新</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="211"/>
        <source>语言设置：</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="212"/>
        <source>开机设置：</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="213"/>
        <source>开机启动</source>
        <translation>Iniciar con el sistema</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="214"/>
        <source>日志文件：</source>
        <translation>Archivo de registro:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="215"/>
        <source>打开日志文件夹</source>
        <translation>Abrir carpeta de registros</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="216"/>
        <source>上传日志文件</source>
        <translation>Subir archivo de registro</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="217"/>
        <source>预设设置：</source>
        <translation>Ajustes de perfil:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="218"/>
        <source>预设切换提示</source>
        <translation>Aviso de cambio de perfil</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="219"/>
        <source>Agent 状态同步：</source>
        <translation>Sincronización del estado de Agent:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="220"/>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Permitir que Tavelo Studio obtenga el estado de trabajo actual de Agent</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="221"/>
        <source>用户协议：</source>
        <translation>Acuerdo de usuario:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="222"/>
        <source>隐私政策：</source>
        <translation>Política de privacidad:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="224"/>
        <location filename="../component/widgets/settingdialogform.h" line="225"/>
        <source>点击查看</source>
        <translation>Haga clic para ver</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="227"/>
        <source>设备命名：</source>
        <translation>Nombre del dispositivo:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="228"/>
        <source>亮度：</source>
        <translation>Brillo:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="229"/>
        <source>设备型号：</source>
        <translation>Modelo del dispositivo:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="230"/>
        <location filename="../component/widgets/settingdialogform.h" line="233"/>
        <location filename="../component/widgets/settingdialogform.h" line="235"/>
        <location filename="../component/widgets/settingdialogform.h" line="240"/>
        <location filename="../component/widgets/settingdialogform.h" line="242"/>
        <source>未检测到设备</source>
        <translation>No se ha detectado ningún dispositivo</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="232"/>
        <location filename="../component/widgets/settingdialogform.h" line="239"/>
        <source>序列号：</source>
        <translation>Número de serie:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="234"/>
        <location filename="../component/widgets/settingdialogform.h" line="241"/>
        <source>固件版本：</source>
        <translation>Versión del firmware:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="236"/>
        <location filename="../component/widgets/settingdialogform.h" line="243"/>
        <source>更新固件1</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="237"/>
        <source>更新固件</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="244"/>
        <source>硬件版本：</source>
        <translation>Versión del hardware:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="245"/>
        <source>触感反馈：</source>
        <translation>Respuesta háptica:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="246"/>
        <location filename="../component/widgets/settingdialogform.h" line="273"/>
        <location filename="../component/widgets/settingdialogform.h" line="277"/>
        <source>开启</source>
        <translation>Activado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="247"/>
        <location filename="../component/widgets/settingdialogform.h" line="253"/>
        <location filename="../component/widgets/settingdialogform.h" line="274"/>
        <location filename="../component/widgets/settingdialogform.h" line="278"/>
        <source>关闭</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="248"/>
        <source>休眠时间：</source>
        <translation>Tiempo de reposo:</translation>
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
        <translation>Modo de iluminación:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="255"/>
        <source>全亮模式</source>
        <translation>Modo siempre encendido</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="256"/>
        <source>全灭模式</source>
        <translation>Modo siempre apagado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="257"/>
        <source>工作模式</source>
        <translation>Modo de trabajo</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="258"/>
        <source>距离休眠还剩：</source>
        <translation>Tiempo hasta el reposo:</translation>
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
        <translation>En «Modo de trabajo», la iluminación del dispositivo cambia según el estado de Agent.
Debe activar la sincronización del estado de Agent en la página «General».</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="266"/>
        <source>灯效亮度：</source>
        <translation>Brillo de la iluminación:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="267"/>
        <source>降噪模式：</source>
        <translation>Modo de reducción de ruido:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="268"/>
        <source>开</source>
        <translation>Activado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="269"/>
        <source>关</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="270"/>
        <source>设置屏保</source>
        <translation>Configurar salvapantallas</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="271"/>
        <source>（分辨率：1220*708）</source>
        <translation>(Resolución: 1220*708)</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="272"/>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>Ventana emergente de perfiles (Beta):</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="275"/>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>Activado: al pulsar el botón Vista se abre la ventana emergente de perfiles para elegir otro perfil.
Desactivado: al pulsar el botón Vista se cambia directamente el estilo de vista previa.</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="276"/>
        <source>旋钮聚焦：</source>
        <translation>Enfoque del mando:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="279"/>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>Activado: al usar el mando, la vista cambia al mando y vuelve al modo anterior 3 segundos después de detenerse.
Desactivado: usar el mando no cambia el modo de la vista.</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="281"/>
        <source>全局字体设置：</source>
        <translation>Ajustes globales de fuente:</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="282"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Tecla:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../component/widgets/settingdialogform.h" line="283"/>
        <source>重置</source>
        <translation>Restablecer</translation>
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
        <translation>¡Hay una nueva versión de Tavelo Studio!</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="52"/>
        <source>软件更新</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="81"/>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>Tavelo Studio %1 ya está disponible. Su versión actual es la %2.
¿Desea instalarla ahora?</translation>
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
        <translation>Finalizar</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="206"/>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>¡Error en la descarga; es posible que la dirección de la nueva versión no sea válida!</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="254"/>
        <source>确定要取消升级吗？</source>
        <translation>¿Desea cancelar la actualización?</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlg.cpp" line="255"/>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>Si cancela, la aplicación se cerrará; la actualización se volverá a ofrecer en el próximo inicio.</translation>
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
        <translation>Omitir esta versión</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlgform.h" line="108"/>
        <source>稍后提示</source>
        <translation>Recordar más tarde</translation>
    </message>
    <message>
        <location filename="../component/widgets/updatedlgform.h" line="109"/>
        <source>安装更新</source>
        <translation>Instalar actualización</translation>
    </message>
</context>
</TS>
