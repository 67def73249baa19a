using System;

using Foundation;
using Kestavo.Bridging;

namespace WebKit {
	[NativeClass ("WebFrame")]
	public class WebFrame : NSObject {
		static readonly IntPtr loadRequest = Libobjc.sel_registerName ("loadRequest:");

		protected internal WebFrame (IntPtr handle)
			: base (handle)
		{
		}

		public void LoadRequest (NSUrlRequest request)
		{
			if (request == null)
				throw new ArgumentNullException (nameof (request));
			Messaging.void_objc_msgSend_IntPtr (Handle, loadRequest, request.Handle);
		}
	}
}
