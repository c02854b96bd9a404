<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>About</name>
    <message><source>Tavelo Studio上的OBS Studio插件</source><translation>Tavelo Studio plugin for OBS Studio.</translation></message>
    <message><source>OBS Studio插件版本：</source><translation>OBS Plugin Version: </translation></message>
    <message><source>Tavelo Studio插件版本：</source><translation>Tavelo Studio Plugin Version: </translation></message>
    <message><source>[未连接]</source><translation>[Disconnected]</translation></message>
    <message><source>关闭</source><translation>Close</translation></message>
</context>
</TS>
