using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("NSNotification")]
	public class NSNotification : NSObject {
		static readonly IntPtr name = Libobjc.sel_registerName ("name");
		static readonly IntPtr @object = Libobjc.sel_registerName ("object");

		protected internal NSNotification (IntPtr handle)
			: base (handle)
		{
		}

		public string Name => NSString.FromHandle (Messaging.IntPtr_objc_msgSend (Handle, name));

		public NSObject Object => Runtime.GetNSObject<NSObject> (Messaging.IntPtr_objc_msgSend (Handle, @object));
	}
}
