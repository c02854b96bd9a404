# Connects with "websockets" and writes which interpreter runs it.
import asyncio, json, os, sys
import websockets
HERE = os.path.dirname(os.path.abspath(__file__))
async def main():
    async with websockets.connect(f"ws://{sys.argv[1]}:{sys.argv[2]}") as socket:
        await socket.send(json.dumps({"cmd": "connected", "code": 0, "uuid": "com.example.pyhello"}))
        with open(os.path.join(HERE, "started.txt"), "w") as f:
            f.write(sys.executable + "\n")
        async for _ in socket:
            pass
asyncio.run(main())
